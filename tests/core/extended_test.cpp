// The hard cases of every extended operation, checked against their exact
// results in the software arithmetic and, on x86, in the x87 unit: ties at
// the last bit, carries into a new power of two, the ends of the exponent
// ranges, subnormal results, signed zeros, infinities and NaNs.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "extended_soft.h"
#if defined(__i386__) || defined(__x86_64__)
#include "extended_x87.h"
#endif

namespace {

// The significand stores its leading one explicitly, in bit 63, so a normal value has this bit
// set. A value is significand * 2^(field - bias - 63): lead with field bias is 2^63 * 2^-63 = 1,
// and the last bit of a number in [1, 2) is worth 2^-63.
constexpr uint64_t lead = uint64_t{1} << 63;
constexpr int bias = 16383;

// An encoding: the sign, the biased exponent and the significand.
struct Bits {
  // Holds all 64 bits including the leading one. With exponent field 0 that bit is clear, which
  // marks a subnormal or a zero.
  uint64_t significand;
  // Bit 15 is the sign and the low 15 bits are the biased exponent, so 0x7FFF and 0xFFFF are the
  // fields of infinities and NaNs of either sign.
  uint16_t sign_exponent;
};

// Takes the field as an int so that sums such as bias - 64 need no cast at each use. Nothing
// checks the range: a positive value needs a field from 0 to 0x7FFF, as a larger one would spill
// into the sign bit.
constexpr Bits value(uint64_t significand, int field) {
  return {significand, static_cast<uint16_t>(field)};
}
// Sets the sign bit rather than flipping it, so a value that is already negative stays negative:
// negative(default_nan) is default_nan itself, whose field is 0xFFFF from the start.
constexpr Bits negative(Bits b) { return {b.significand, static_cast<uint16_t>(b.sign_exponent | 0x8000)}; }
// 2^k, for k in the normal range.
constexpr Bits power_of_two(int k) { return value(lead, bias + k); }
// 1 + n * 2^-63, n < 2^63: the values with the smallest steps above one.
constexpr Bits one_plus(uint64_t n) { return value(lead + n, bias); }

constexpr Bits zero = value(0, 0);
constexpr Bits one = power_of_two(0);
// Field 0 has the scale of field 1, not one power lower, so the last bit here is worth 2^(1 -
// 16383 - 63) = 2^-16445. The expected exponents of the cases with subnormals are counted from
// this number.
constexpr Bits smallest_subnormal = value(1, 0);
// One step below smallest_normal: adding 1 to the significand gives lead, which is a normal number
// of field 1 at the same scale, so the carry between the two needs no shift.
constexpr Bits largest_subnormal = value(lead - 1, 0);
constexpr Bits smallest_normal = value(lead, 1);
// 0x7FFE is the highest field of a finite number. With every significand bit set, half a unit of
// the last bit more is enough to round to an infinity.
constexpr Bits largest = value(UINT64_MAX, 0x7FFE);
// The highest field with nothing but the leading bit set. A further bit below it would make the
// encoding a NaN.
constexpr Bits infinity = value(lead, 0x7FFF);
constexpr Bits default_nan = {lead | lead >> 1, 0xFFFF};  // an invalid operation's
// Bit 62 is what makes a NaN quiet. The payload 5 sets it apart from default_nan, so a case can
// tell an operand passed through from a NaN newly made by an invalid operation.
constexpr Bits quiet_nan = value(lead | lead >> 1 | 5, 0x7FFF);
// Bit 62 is clear, so the NaN is signaling. The low bits must not be zero, or this would be the
// encoding of infinity.
constexpr Bits signaling_nan = value(lead | 7, 0x7FFF);

// The test picks Divide as the remaining alternative after the other three, so a new operation
// needs its own branch there or its cases would run as divisions.
enum class Op { Add, Subtract, Multiply, Divide };

// a is the left operand and b the right, which matters to Subtract and Divide. The result is
// compared as an encoding, so the sign of a zero and the payload of a NaN are part of what a case
// expects.
struct Case {
  const char* what;
  Op op;
  Bits a, b, result;
};

// Expected results follow from the weight of the last bit. For 1 + 2^-64 the sum is half of the
// last bit 2^-63 above one, a tie, and one has the even significand, so it stays. For 1 - 2^-64
// the result lies below one, where the last bit is worth 2^-64, so it is exact. With subnormals
// the exponents add: 3 * 2^-16445 divided by 2^-100 is 3 * 2^-16345, which is 1.5 * 2^-16344 and
// thus a normal number.
const Case arithmetic_cases[] = {
    {"a tie at the last bit goes to the even neighbour", Op::Add, one, power_of_two(-64), one},
    {"a tie above an odd last bit rounds up", Op::Add, one_plus(1), power_of_two(-64), one_plus(2)},
    {"above the tie by a bit far below rounds up", Op::Add, one, value(lead + 1, bias - 64), one_plus(1)},
    {"rounding up carries into the next power of two", Op::Add, value(UINT64_MAX, bias),
     power_of_two(-64), power_of_two(1)},
    {"a borrow below one keeps the extra bit", Op::Subtract, one, power_of_two(-64),
     value(UINT64_MAX, bias - 1)},
    {"a tie just below one goes to one", Op::Subtract, one, power_of_two(-65), one},
    {"an operand far below leaves the other as it is", Op::Subtract, one, smallest_subnormal, one},
    {"below a tie by a bit far down rounds down", Op::Subtract, one, value(lead + 1, bias - 65),
     value(UINT64_MAX, bias - 1)},
    {"the larger magnitude second gives the result its sign", Op::Subtract, power_of_two(-1), one,
     negative(power_of_two(-1))},
    {"0 - b is -b", Op::Subtract, zero, one_plus(3), negative(one_plus(3))},
    {"a subnormal 64 places below, just beyond a tie, borrows", Op::Subtract, value(lead, 65),
     value(lead >> 1 | 1, 0), value(UINT64_MAX, 64)},
    {"a subnormal 64 places below, exactly at a tie, leaves the power of two", Op::Subtract,
     value(lead, 65), value(lead >> 1, 0), value(lead, 65)},
    {"an operand 63 places below whose tail is a tie rounds to even", Op::Add, one,
     value(lead | lead >> 1, bias - 63), one_plus(2)},
    {"a subnormal 63 places below at a tie goes to the even neighbour", Op::Add, value(lead, 64),
     value(lead >> 1, 0), value(lead, 64)},
    {"a subnormal 127 places below leaves the other as it is, its top bits as well", Op::Add,
     value(lead, 128), largest_subnormal, value(lead, 128)},
    {"a subnormal plus a normal of the other sign takes the normal's sign", Op::Add,
     smallest_subnormal, negative(one), negative(one)},
    {"one less the value just below it leaves only the borrowed bit", Op::Subtract, one,
     value(UINT64_MAX, bias - 1), power_of_two(-64)},
    {"normals of one exponent cancel to an exact subnormal", Op::Subtract,
     value(lead | lead >> 1, 1), smallest_normal, value(lead >> 1, 0)},
    {"x - x is +0", Op::Subtract, one_plus(3), one_plus(3), zero},
    {"a subnormal less itself is +0", Op::Subtract, smallest_subnormal, smallest_subnormal, zero},
    {"-0 + -0 is -0", Op::Add, negative(zero), negative(zero), negative(zero)},
    {"+0 + -0 is +0", Op::Add, zero, negative(zero), zero},
    {"-0 - +0 is -0", Op::Subtract, negative(zero), zero, negative(zero)},
    {"subnormals carry into the smallest normal", Op::Add, largest_subnormal, smallest_subnormal,
     smallest_normal},
    {"the smallest normal minus a subnormal is exact", Op::Subtract, smallest_normal,
     smallest_subnormal, largest_subnormal},
    {"a sum that carries into the highest binade stays finite", Op::Add,
     value(lead | lead >> 1, 0x7FFD), value(lead | lead >> 1, 0x7FFD),
     value(lead | lead >> 1, 0x7FFE)},
    {"overflow gives an infinity", Op::Add, largest, largest, infinity},
    {"negative overflow gives the negative infinity", Op::Add, negative(largest), negative(largest),
     negative(infinity)},
    {"a carry out above a dropped half rounds up", Op::Add, value(lead | lead >> 1 | 1, bias),
     value(lead | 1, bias - 1), value(lead + 1, bias + 1)},
    {"the largest value plus half a unit of its last bit ties to an infinity", Op::Add, largest,
     value(lead, 0x7FFE - 64), infinity},
    {"an infinity minus itself is invalid", Op::Subtract, infinity, infinity, default_nan},
    {"an infinity plus a finite value is the infinity", Op::Add, negative(infinity), largest,
     negative(infinity)},

    {"a product just above one", Op::Multiply, one_plus(1), one_plus(1), one_plus(2)},
    {"a product tie with an even last bit stays", Op::Multiply, one_plus(uint64_t{1} << 31),
     one_plus(uint64_t{1} << 31), one_plus(uint64_t{1} << 32)},
    {"a product tie with an odd last bit rounds up", Op::Multiply, one_plus(1), value(lead, bias - 1) /* 0.5 */,
     value(lead + 1, bias - 1)},
    {"a product tie with an odd last bit rounds up, 1.5 * (1 + 2^-63)", Op::Multiply,
     value(lead | lead >> 1, bias), one_plus(1), value((lead | lead >> 1) + 2, bias)},
    {"a product beyond the range is an infinity", Op::Multiply, largest, power_of_two(1), infinity},
    {"the smallest normal halved is an exact subnormal", Op::Multiply, smallest_normal,
     power_of_two(-1), value(lead >> 1, 0)},
    {"half the smallest subnormal ties to zero", Op::Multiply, smallest_subnormal, power_of_two(-1),
     zero},
    {"three quarters of the smallest subnormal rounds up to it", Op::Multiply, smallest_subnormal,
     value(lead | lead >> 1, bias - 1), smallest_subnormal},
    {"three halves of the smallest subnormal ties up to two", Op::Multiply, value(3, 0),
     power_of_two(-1), value(2, 0)},
    {"a subnormal times a large value is normal again", Op::Multiply, smallest_subnormal,
     power_of_two(16000), value(lead, bias + 16000 - 16445)},
    {"an infinity times zero is invalid", Op::Multiply, infinity, negative(zero), default_nan},
    {"the signs of a zero product multiply", Op::Multiply, negative(zero), one, negative(zero)},

    {"1/3 rounds up", Op::Divide, one, value(lead | lead >> 1, bias + 1),
     value(0xAAAAAAAAAAAAAAABu, bias - 2)},
    {"2/3 rounds up", Op::Divide, power_of_two(1), value(lead | lead >> 1, bias + 1),
     value(0xAAAAAAAAAAAAAAABu, bias - 1)},
    {"one over just above one", Op::Divide, one, one_plus(1), value(UINT64_MAX - 1, bias - 1)},
    {"a quotient from one on rounds up by the first bit below it", Op::Divide,
     value(UINT64_MAX, bias), value(0xAAAAAAAAAAAAAAABu, bias), value(0xBFFFFFFFFFFFFFFFu, bias)},
    {"the smallest normal halved is subnormal", Op::Divide, smallest_normal, power_of_two(1),
     value(lead >> 1, 0)},
    {"a quotient below the range ties to zero", Op::Divide, smallest_subnormal, power_of_two(1),
     zero},
    {"a subnormal quotient at a tie but for its remainder rounds up", Op::Divide, value(7, 0),
     value(0xB333333333333333u, bias + 1) /* just below 2.8 */, value(3, 0)},
    {"an exact subnormal quotient at a tie goes to the even neighbour", Op::Divide,
     value(0x8C00000000000000u, 1) /* 1.09375 */, value(0xE000000000000000u, bias + 61) /* 1.75 */,
     value(2, 0)},
    {"a quotient beyond the range is an infinity", Op::Divide, largest, power_of_two(-1), infinity},
    {"a finite value over zero is an infinity of the signs' product", Op::Divide, one,
     negative(zero), negative(infinity)},
    {"a subnormal over a small value is normal", Op::Divide, value(3, 0), power_of_two(-100),
     value(lead | lead >> 1, bias - 16344)},
    {"a small value over a subnormal is large", Op::Divide, power_of_two(-16000),
     smallest_subnormal, power_of_two(445)},
    {"zero over a finite value is a zero of the signs' product", Op::Divide, zero, negative(one),
     negative(zero)},
    {"zero over a value below 2^-64 is zero", Op::Divide, zero, power_of_two(-100), zero},
    {"an infinity over a finite value is an infinity", Op::Divide, negative(infinity),
     power_of_two(-1), negative(infinity)},
    {"zero over zero is invalid", Op::Divide, zero, zero, default_nan},
    {"an infinity over an infinity is invalid", Op::Divide, infinity, infinity, default_nan},
    {"a finite value over an infinity is zero", Op::Divide, negative(one), infinity,
     negative(zero)},

    {"a quiet NaN passes through", Op::Add, one, quiet_nan, quiet_nan},
    {"a NaN passes through a finite operand of larger significand", Op::Add, largest, quiet_nan,
     quiet_nan},
    {"a signaling NaN comes out quiet", Op::Multiply, signaling_nan, one,
     value(signaling_nan.significand | lead >> 1, 0x7FFF)},
    {"of a signaling and a quiet NaN, the quiet one", Op::Subtract, value(UINT64_MAX >> 2 | lead, 0x7FFF),
     negative(quiet_nan), negative(quiet_nan)},
    {"of two quiet NaNs, the larger significand", Op::Divide, quiet_nan, negative(default_nan),
     quiet_nan},
    {"of two signaling NaNs, the larger significand, quiet", Op::Multiply, signaling_nan,
     negative(value(lead | 9, 0x7FFF)), negative(value(lead | lead >> 1 | 9, 0x7FFF))},
    {"of two NaNs alike, the positive one", Op::Add, negative(quiet_nan), quiet_nan, quiet_nan},
};

// The test runs once for each implementation the build can run.
template <class T>
class ExtendedArithmeticTest : public testing::Test {
 protected:
  // Runs before each test, so a test that is run alone, or in another order, has had the same
  // start() as the others.
  void SetUp() override { T::start(); }
  // Builds the operand straight from its encoding. Going through a double could not give a 64-bit
  // significand, an extended subnormal or a chosen NaN.
  static T of(Bits b) { return T::from_bits(b.significand, b.sign_exponent); }
  // The way back from of(): reads the encoding of a result, so that the tests can see differences
  // which == hides.
  static Bits bits(T x) { return {x.significand(), x.sign_exponent()}; }
};

// The software arithmetic is built everywhere (in the compiler's 128-bit
// integer or, with CONTOUR_AREA_NO_INT128 or on 32-bit targets, in a pair of
// words), the x87 one on x86.
#if defined(__i386__) || defined(__x86_64__)
using Implementations = testing::Types<SoftExtended, X87Extended>;
#else
using Implementations = testing::Types<SoftExtended>;
#endif
// Runs every TYPED_TEST below once for each listed type. The fixture is then a template base,
// which is why the tests reach its helpers through this->.
TYPED_TEST_SUITE(ExtendedArithmeticTest, Implementations);

// Compares the two fields instead of using ==, which takes +0 and -0 as equal and a NaN as
// different from itself. The failure text shows both encodings, as most cases differ by a single
// low bit that a decimal print would not show.
testing::AssertionResult same_bits(Bits expected, Bits got) {
  if (expected.significand == got.significand && expected.sign_exponent == got.sign_exponent)
    return testing::AssertionSuccess();
  // The text takes at most 57 characters and its terminator: 9 for "expected ", 6 for ", got " and
  // 21 for each encoding.
  char text[96];
  snprintf(text, sizeof text, "expected %016llX:%04X, got %016llX:%04X",
           static_cast<unsigned long long>(expected.significand), expected.sign_exponent,
           static_cast<unsigned long long>(got.significand), got.sign_exponent);
  return testing::AssertionFailure() << text;
}

// One table serves each implementation, so the software and x87 arithmetic are held to the same
// bits and not merely to each other.
TYPED_TEST(ExtendedArithmeticTest, RoundsEveryOperationOnceToNearestEven) {
  using T = TypeParam;
  for (const Case& c : arithmetic_cases) {
    T a = this->of(c.a), b = this->of(c.b);
    T result = c.op == Op::Add        ? a + b
               : c.op == Op::Subtract ? a - b
               : c.op == Op::Multiply ? a * b
                                      : a / b;
    // A failed expectation does not end the loop, so one run lists every wrong case by its
    // description.
    EXPECT_TRUE(same_bits(c.result, this->bits(result))) << c.what;
  }
}

// Copies the bit pattern, since a NaN with a chosen payload has no plain literal. bits_of is the
// reverse.
double double_of(uint64_t bits) {
  double d;
  memcpy(&d, &bits, sizeof d);
  return d;
}

// Lets doubles be compared by pattern: 0.0 and -0.0 differ here, and a NaN equals itself.
uint64_t bits_of(double d) {
  uint64_t bits;
  memcpy(&bits, &d, sizeof bits);
  return bits;
}

struct DoubleCase {
  const char* what;
  Bits value;
  double result;
};

// A double keeps 53 of the 64 significand bits, so 11 are dropped and a tie is bit 10 alone: 1 +
// 2^10 * 2^-63 = 1 + 2^-53 lies midway between 1 and 1 + 2^-52. Below 2^-1022 more bits are
// dropped, and the rounding must happen once at that final place: rounding first to 53 bits and
// then again could turn a value near a tie into a tie.
TYPED_TEST(ExtendedArithmeticTest, RoundsOnceToDouble) {
  const double smallest = std::numeric_limits<double>::denorm_min();
  const double inf = std::numeric_limits<double>::infinity();
  // The two cases around DBL_MAX differ only in the dropped bits. Bit 10 clear with bits 0 to 9
  // set is just under half a unit and rounds down; bit 10 set with the others clear is exactly
  // half, and as the last kept bit is odd, it carries up to 2^1024, beyond the range.
  const DoubleCase cases[] = {
      {"a tie goes to the even double", one_plus(uint64_t{1} << 10), 1.0},
      {"a tie above an odd last bit rounds up", one_plus(uint64_t{3} << 10), 1.0 + 0x1p-51},
      {"above the tie by the last extended bit rounds up", one_plus((uint64_t{1} << 10) + 1),
       1.0 + 0x1p-52},
      {"just below the largest double's rounding limit",
       value(UINT64_MAX ^ (uint64_t{1} << 10), bias + 1023), DBL_MAX},
      {"the largest double plus half its last unit ties to an infinity",
       value(UINT64_MAX ^ ((uint64_t{1} << 10) - 1), bias + 1023), inf},
      {"beyond the double range", power_of_two(1024), inf},
      {"half the smallest subnormal double ties to zero", power_of_two(-1075), 0.0},
      {"three quarters of it rounds up to it", value(lead | lead >> 1, bias - 1075), smallest},
      {"three halves of it ties up to two of it", value(lead | lead >> 1, bias - 1074), 2 * smallest},
      {"a value of the subnormal doubles' top binade, exact",
       value(lead | lead >> 1, bias - 1023), 0x1.8p-1023},
      {"a tie below the smallest normal double carries into it",
       value(UINT64_MAX << 10, bias - 1023), DBL_MIN},
      {"a subnormal double with its last bit", value(lead | 1 << 11 /* dropped */, bias - 1030),
       0x1p-1030},
      {"an extended subnormal is a zero of its sign", negative(smallest_subnormal), -0.0},
      {"an infinity", negative(infinity), -inf},
  };
  for (const DoubleCase& c : cases) {
    double d = this->of(c.value).to_double();
    // Compared by bits, because the extended subnormal must become -0.0 and a plain comparison
    // would accept 0.0 as well.
    EXPECT_EQ(bits_of(d), bits_of(c.result)) << c.what << ": " << d;
  }
  // A NaN keeps its sign and the top of its payload, quiet.
  double nan = this->of(negative(signaling_nan)).to_double();
  // The payload 7 lies within the 11 dropped bits and is lost. What stays is the sign, the full
  // exponent and the quiet bit, which gives 0xFFF8 at the top.
  EXPECT_EQ(bits_of(nan), uint64_t{0xFFF8000000000000u});
  nan = this->of(value(lead | lead >> 1 | uint64_t{0x5A5} << 11, 0x7FFF)).to_double();
  // Here the payload sits just above the dropped bits, so the shift by 11 brings it down to 0x5A5
  // unchanged.
  EXPECT_EQ(bits_of(nan), uint64_t{0x7FF80000000005A5u});
}

TYPED_TEST(ExtendedArithmeticTest, TakesDoublesAndIntegersExactly) {
  using T = TypeParam;
  // The 53 bits of a double move up by 11, hence the shifts in the table. A subnormal double
  // becomes a normal extended number, since the exponent range reaches much lower: denorm_min is
  // 2^-1074 with just the leading bit set. A NaN's fraction 1 likewise lands in bit 11, with the
  // quiet bit added.
  const struct {
    double d;
    Bits bits;
  } doubles[] = {
      {1.0, one},
      {-0.0, negative(zero)},
      {std::numeric_limits<double>::denorm_min(), power_of_two(-1074)},
      {DBL_MIN - std::numeric_limits<double>::denorm_min(),
       value(UINT64_MAX << 12, bias - 1023)},
      {DBL_MAX, value(UINT64_MAX << 11, bias + 1023)},
      {-std::numeric_limits<double>::infinity(), negative(infinity)},
      {double_of(0x7FF0000000000001u), value(lead | lead >> 1 | 1 << 11, 0x7FFF)},  // quieted
      {double_of(0xFFF0000000000001u), negative(value(lead | lead >> 1 | 1 << 11, 0x7FFF))},
  };
  for (const auto& c : doubles) EXPECT_TRUE(same_bits(c.bits, this->bits(T(c.d)))) << c.d;

  // Zero has no leading one to bring up to bit 63, so it must come out as the all-zero encoding
  // and not with an exponent of its own.
  EXPECT_TRUE(same_bits(zero, this->bits(T::from_integer(0))));
  // With field bias + 63 the last significand bit is worth 1, so the largest 64-bit integer is its
  // own significand and nothing is rounded.
  EXPECT_TRUE(same_bits(value(UINT64_MAX, bias + 63), this->bits(T::from_integer(UINT64_MAX))));
  // 2^63 + 1 needs all 64 bits: a conversion by way of a double would lose the final 1.
  EXPECT_TRUE(same_bits(value(lead | 1, bias + 63), this->bits(T::from_integer(lead | 1))));
}

TYPED_TEST(ExtendedArithmeticTest, RoundsToIntegersTiesToEven) {
  // The values are neither negative nor above UINT64_MAX, so each result fits the 64-bit return
  // value.
  const struct {
    Bits value;
    uint64_t integer;
  } cases[] = {
      {zero, 0},
      {power_of_two(-1), 0},
      {value(lead | lead >> 1, bias), 2},          // 1.5
      {value(lead | lead >> 2, bias + 1), 2},      // 2.5
      {value(UINT64_MAX, bias - 2), 0},           // just below 0.5
      {value(lead | 1, bias - 1), 1},             // just above 0.5
      {value(UINT64_MAX, bias + 63), UINT64_MAX},
      {value(lead | 1, bias + 62), uint64_t{1} << 62},  // 2^62 + 1/2
      {smallest_subnormal, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(this->of(c.value).round_to_integer(), c.integer);
}

TYPED_TEST(ExtendedArithmeticTest, ComparesAsValues) {
  using T = TypeParam;
  const T nan = this->of(quiet_nan);
  // The zeros are equal although their encodings differ in the sign bit, so equality cannot be a
  // plain comparison of bits.
  EXPECT_TRUE(this->of(zero) == this->of(negative(zero)));
  EXPECT_FALSE(this->of(negative(zero)) < this->of(zero));
  // A NaN is unordered: == is false even against itself, and < is false with the NaN on either
  // side. Code that takes !(a < b) to mean b <= a would therefore go wrong on a NaN.
  EXPECT_FALSE(nan == nan);
  EXPECT_FALSE(nan < this->of(one));
  EXPECT_FALSE(this->of(one) < nan);
  // Neighbours across the change from field 0 to field 1, where the larger significand belongs to
  // the larger number only by the one step between them.
  EXPECT_TRUE(this->of(largest_subnormal) < this->of(smallest_normal));
  EXPECT_TRUE(this->of(negative(smallest_subnormal)) < this->of(zero));
  // Of two negative numbers the one with the larger magnitude is the smaller, so the order of the
  // encodings has to be turned round: -1 < -0.5.
  EXPECT_TRUE(this->of(negative(one)) < this->of(negative(power_of_two(-1))));
  EXPECT_TRUE(this->of(largest) < this->of(infinity));
  EXPECT_TRUE(this->of(negative(infinity)) < this->of(negative(largest)));
  // The two differ by the last bit only, 2^-63, which would vanish if the comparison were made on
  // doubles.
  EXPECT_FALSE(this->of(one_plus(1)) < this->of(one));
  EXPECT_TRUE((-this->of(one)).sign_bit());
  // Compared as an encoding, so the magnitude must clear the sign and leave exponent and
  // significand as they were.
  EXPECT_TRUE(same_bits(one, this->bits(this->of(negative(one)).magnitude())));
  EXPECT_TRUE(this->of(signaling_nan).is_nan());
  // An infinity shares the exponent field 0x7FFF with the NaNs, so is_nan has to look at the
  // significand below the leading bit too.
  EXPECT_FALSE(this->of(infinity).is_nan());
  EXPECT_TRUE(this->of(negative(infinity)).is_infinite());
  // All significand bits are set but the field is 0x7FFE, one short of the infinities.
  EXPECT_FALSE(this->of(largest).is_infinite());
  // A default-constructed value is +0. The check is on bits because == would let -0 pass.
  EXPECT_TRUE(same_bits(zero, this->bits(T())));
}

}  // namespace
