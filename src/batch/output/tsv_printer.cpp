// tsv_printer.cpp - the result of each contour as a line of tab-separated
// fields.
#include <algorithm>

#include "printer.h"

namespace {

class TsvPrinter final : public Printer {
 public:
  TsvPrinter(Output& output, bool file_in_ids) : output_(output), file_in_ids_(file_in_ids) {}

  void from(const Where& where) override {
    prefix_.clear();
    if (file_in_ids_) prefix_.append(where.file).append(":");
    if (where.layer && where.layer_in_ids) prefix_.append(*where.layer).append(":");
  }
  void contour(const Contour& contour) override;

 private:
  Output& output_;
  bool file_in_ids_;
  std::string prefix_;  // before each id
};

void TsvPrinter::contour(const Contour& contour) {
  std::string_view prefix = prefix_;
  char ordinal[24], points[24], area[real_text_max];
  std::string_view id = contour.has_id ? contour.id : decimal(contour.ordinal, ordinal);
  std::string_view count = decimal(contour.points, points);
  std::string_view result = contour.fault != Fault::None ? std::string_view(fault_text(contour.fault))
                                                         : hectares_text(contour, area);
  // Made where it fits, as nearly every line does, else in a string.
  size_t size = prefix.size() + id.size() + count.size() + result.size() + 3;
  char short_line[256];
  std::string long_line;
  char* line = short_line;
  if (size > sizeof short_line) {
    long_line.resize(size);
    line = long_line.data();
  }
  char* to = one_line(one_line(line, prefix), id);
  *to++ = '\t';
  to = std::copy(count.begin(), count.end(), to);
  *to++ = '\t';
  to = std::copy(result.begin(), result.end(), to);
  *to++ = '\n';
  output_.write(std::string_view(line, size));
}

}  // namespace

std::unique_ptr<Printer> tsv_printer(Output& output, bool file_in_ids, bool header) {
  if (header) output.write("id\tpoints\thectares\n");
  return std::make_unique<TsvPrinter>(output, file_in_ids);
}
