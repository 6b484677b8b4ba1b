// drawing.js - the contour so far, drawn beside the transcript and told in
// words: its turning points, numbered as the prompts number them, its edges
// and direction of travel, a scale bar, whether it runs clockwise and whether
// it crosses itself.
//
// The points are the ones the program has stored, read from its tables in the
// module's memory after each run: the page never parses the typed lines, whose
// number syntax is the program's own. Everything is drawn relative to the
// lowest X and Y, subtracted in double precision before scaling, so that
// centimetres at coordinates in the millions stay apart in the SVG.
'use strict';

const contourDrawing = (function () {
  const SVG = 'http://www.w3.org/2000/svg';
  const SIZE = 300;        // the SVG's viewBox is SIZE x SIZE
  const MARGIN = 24;       // room for the point numbers
  const BAR_ROOM = 30;     // below the contour, for the scale bar
  const BAR_LONGEST = 110; // the scale bar is at most this long
  const ARROW_EVERY = 60;  // at least one arrowhead this far along the edges
  const LABEL_ROOM = 18;   // a point's number needs this much room
  const CROSSING = 'the boundary crosses itself: the area is the signed sum of its loops';

  // -- the points the program has stored

  // How many points are complete (their Y stored), from the run's standard
  // output: every Y prompt written counts, except the last one when nothing
  // has been written after it (the run waits for that Y or failed reading
  // it). After a Y is read the program writes two empty lines, then stores it.
  function pointsRead(outputText) {
    const prompt = /Enter the Y coordinate of point \d+ in the collapse of a contour: \r\n/g;
    let count = 0;
    let end = 0;
    for (const match of outputText.matchAll(prompt)) {
      count += 1;
      end = match.index + match[0].length;
    }
    return count > 0 && end === outputText.length ? count - 1 : count;
  }

  // The first count points of the program's tables, and the count it asked
  // for, from the memory of the module instance that ran.
  function storedPoints(program, count) {
    const heap = program.HEAPF64;
    const x = program._contour_x_table() / 8;
    const y = program._contour_y_table() / 8;
    const wanted = program.HEAPU8[program._contour_point_count()];
    const points = [];
    for (let i = 0; i < Math.min(count, wanted); i++) points.push([heap[x + i], heap[y + i]]);
    return {points: points, wanted: wanted};
  }

  // -- geometry

  // Twice the signed area of the closed contour, relative to the first point:
  // positive when counter-clockwise. Only its sign is used.
  function doubleArea(points) {
    const [x0, y0] = points[0];
    let sum = 0;
    for (let i = 1; i + 1 < points.length; i++) {
      const ax = points[i][0] - x0, ay = points[i][1] - y0;
      const bx = points[i + 1][0] - x0, by = points[i + 1][1] - y0;
      sum += ax * by - bx * ay;
    }
    return sum;
  }

  function orientation(points) {
    if (points.length < 3) return 'none';
    const area = doubleArea(points);
    if (area > 0) return 'counter-clockwise';
    if (area < 0) return 'clockwise';
    return 'none';
  }

  // A double as an integer times a power of two: [mantissa, exponent].
  const bits = new DataView(new ArrayBuffer(8));
  function split(value) {
    bits.setFloat64(0, value);
    const high = bits.getUint32(0);
    const biased = (high >>> 20) & 0x7ff;
    let mantissa = (BigInt(high & 0xfffff) << 32n) | BigInt(bits.getUint32(4));
    if (biased) mantissa |= 1n << 52n;
    if (high >>> 31) mantissa = -mantissa;
    return [mantissa, (biased || 1) - 1075];
  }

  // The sign of (b - a) x (c - a) computed exactly, in integers: every
  // coordinate times the same power of two.
  function exactOrient(a, b, c) {
    const parts = [a[0], a[1], b[0], b[1], c[0], c[1]].map(split);
    let lowest = 0;
    for (const [mantissa, exponent] of parts) if (mantissa !== 0n) lowest = Math.min(lowest, exponent);
    const [ax, ay, bx, by, cx, cy] = parts.map((p) => p[0] << BigInt(p[0] === 0n ? 0 : p[1] - lowest));
    const det = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    return det > 0n ? 1 : det < 0n ? -1 : 0;
  }

  // The sign of (b - a) x (c - a): in doubles when the rounding error cannot
  // change it (Shewchuk's bound), else exactly.
  function orient(a, b, c) {
    const left = (b[0] - a[0]) * (c[1] - a[1]);
    const right = (b[1] - a[1]) * (c[0] - a[0]);
    const det = left - right;
    const bound = 3.3306690738754716e-16 * (Math.abs(left) + Math.abs(right));
    if (Number.isFinite(bound) && Math.abs(det) > bound) return Math.sign(det);
    return exactOrient(a, b, c);
  }

  // Whether edges pq and rs cross at a point inside both: each one's ends
  // strictly on either side of the other's line. Edges that touch, overlap
  // along a line or have no length do not. Edges whose boxes are apart are
  // told first, cheaply.
  function edgesCross(p, q, r, s) {
    for (const axis of [0, 1]) {
      if (Math.max(p[axis], q[axis]) < Math.min(r[axis], s[axis]) ||
          Math.max(r[axis], s[axis]) < Math.min(p[axis], q[axis])) return false;
    }
    const side = orient(p, q, r);
    return side !== 0 && side * orient(p, q, s) < 0 && orient(r, s, p) * orient(r, s, q) < 0;
  }

  // Whether two edges of the closed contour cross. Neighbouring edges meet
  // at their common point, so only the others are tried.
  function crossesItself(points) {
    const n = points.length;
    if (n < 4) return false;
    for (let i = 0; i < n; i++) {
      for (let j = i + 2; j < (i === 0 ? n - 1 : n); j++) {
        if (edgesCross(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n])) return true;
      }
    }
    return false;
  }

  function extent(points) {
    const xs = points.map((p) => p[0]);
    const ys = points.map((p) => p[1]);
    const low = [Math.min(...xs), Math.min(...ys)];
    return {low: low, width: Math.max(...xs) - low[0], height: Math.max(...ys) - low[1]};
  }

  // -- the drawing

  // The largest length of 1, 2 or 5 times a power of ten not above most.
  function roundLength(most) {
    let power = 10 ** Math.floor(Math.log10(most));
    if (power > most) power /= 10;
    for (const step of [5, 2, 1]) if (step * power <= most) return step * power;
    return power;
  }

  function metres(length) {
    const digits = Math.max(0, -Math.floor(Math.log10(length) + 1e-9));
    return digits <= 20 ? length.toFixed(digits) + ' m' : length.toExponential(0) + ' m';
  }

  // Where each point goes in the SVG: X to the right, Y upward, one scale,
  // the contour centred in the room left by the margins and the scale bar.
  function place(points) {
    const {low, width, height} = extent(points);
    // Beyond half the double range the extent itself overflows: halve first.
    const half = Number.isFinite(width) && Number.isFinite(height) ? 1 : 0.5;
    const room = SIZE - 2 * MARGIN;
    const span = Math.max(width * half, height * half);
    const scale = span > 0 ? Math.min(room / (width * half), (room - BAR_ROOM) / (height * half)) : 1;
    const left = MARGIN + (room - width * half * scale) / 2;
    const bottom = SIZE - MARGIN - BAR_ROOM - (room - BAR_ROOM - height * half * scale) / 2;
    const at = points.map(([x, y]) => [left + (x * half - low[0] * half) * scale,
                                       bottom - (y * half - low[1] * half) * scale]);
    return {at: at, metresPerUnit: span > 0 ? 1 / (scale * half) : 0};
  }

  function element(name, attributes, text) {
    const node = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes)) {
      node.setAttribute(key, typeof value === 'number' ? value.toFixed(3) : value);
    }
    if (text !== undefined) node.textContent = text;
    return node;
  }

  // An arrowhead at the middle of the edge from a to b, pointing along it.
  function arrow(a, b) {
    const angle = Math.atan2(b[1] - a[1], b[0] - a[0]) * 180 / Math.PI;
    return element('path', {
      class: 'arrow', d: 'M5,0 L-4,-4.5 L-4,4.5 Z',
      transform: `translate(${((a[0] + b[0]) / 2).toFixed(3)} ${((a[1] + b[1]) / 2).toFixed(3)}) ` +
                 `rotate(${angle.toFixed(3)})`,
    });
  }

  // The edges, closed back to the first point (dashed until the last point
  // is read), and their arrowheads: on every edge long enough, and at least
  // one every ARROW_EVERY units along a contour of short edges.
  function edges(at, complete) {
    const n = at.length;
    const lines = [];
    const arrows = [];
    let sinceArrow = 0;
    for (let i = 0; i < (n > 2 ? n : n - 1); i++) {
      const a = at[i], b = at[(i + 1) % n];
      const className = i < n - 1 ? 'edge' : complete ? 'edge closing' : 'edge closing open';
      lines.push(element('line', {class: className, x1: a[0], y1: a[1], x2: b[0], y2: b[1]}));
      const length = Math.hypot(b[0] - a[0], b[1] - a[1]);
      sinceArrow += length;
      if (length > 24 || (length > 2 && sinceArrow > ARROW_EVERY)) {
        arrows.push(arrow(a, b));
        sinceArrow = 0;
      }
    }
    return {lines, arrows};
  }

  // Which points get their number: the first, then the last and any other
  // that stands clear of those numbered before it.
  function numbered(at) {
    const chosen = [0];
    const order = [...at.keys()].slice(1, -1);
    if (at.length > 1) order.unshift(at.length - 1);
    for (const i of order) {
      if (chosen.every((j) => Math.hypot(at[i][0] - at[j][0], at[i][1] - at[j][1]) >= LABEL_ROOM)) {
        chosen.push(i);
      }
    }
    return new Set(chosen);
  }

  // The point numbers stand outward from the contour's middle.
  function label(at, middle, k) {
    const dx = at[0] - middle[0], dy = at[1] - middle[1];
    const length = Math.hypot(dx, dy) || 1;
    return element('text', {class: 'label', x: at[0] + 14 * dx / length, y: at[1] + 14 * dy / length},
                   String(k));
  }

  function scaleBar(metresPerUnit) {
    const length = roundLength(BAR_LONGEST * metresPerUnit);
    const end = MARGIN + length / metresPerUnit;
    const y = SIZE - MARGIN / 2 - 4;
    const group = element('g', {class: 'scale-bar'});
    group.appendChild(element('path', {d: `M${MARGIN},${y - 5} V${y} H${end.toFixed(3)} V${y - 5}`}));
    group.appendChild(element('text', {x: end + 6, y: y}, metres(length)));
    return group;
  }

  // The SVG's content for the points, all read when complete: the edges, the
  // points over them, the arrowheads and numbers over those.
  function draw(svg, points, complete) {
    svg.replaceChildren();
    if (!points.length) return;
    const {at, metresPerUnit} = place(points);
    const n = at.length;
    const {lines, arrows} = edges(at, complete);
    svg.append(...lines);
    const radius = n > 40 ? 2 : 4;
    at.forEach((p, i) => {
      svg.appendChild(element('circle', {class: 'point', 'data-point': String(i + 1), cx: p[0], cy: p[1], r: radius}));
    });
    svg.append(...arrows);
    const middle = at.reduce((m, p) => [m[0] + p[0] / n, m[1] + p[1] / n], [0, 0]);
    for (const i of numbered(at)) svg.appendChild(label(at[i], middle, i + 1));
    if (metresPerUnit > 0) svg.appendChild(scaleBar(metresPerUnit));
  }

  // -- the words

  // A length to the millimetre, with thousands separated: 10,497.756 m.
  // (toLocaleString would say the same, but its first call costs a tenth of
  // a second.)
  function amount(length) {
    const text = length.toFixed(3).replace(/\.?0+$/, '');
    const [whole, fraction] = text.split('.');
    const grouped = whole.replace(/\B(?=(\d{3})+$)/g, ',');
    return (fraction ? grouped + '.' + fraction : grouped) + ' m';
  }

  function describe(points, wanted, turn) {
    if (!points.length) return wanted ? `0 of ${wanted} points.` : 'No points.';
    const count = points.length === wanted ? `${wanted} points` : `${points.length} of ${wanted} points`;
    const {width, height} = extent(points);
    let text = `${count}, ${amount(width)} wide by ${amount(height)} high`;
    if (turn !== 'none') text += `, running ${turn}`;
    else if (points.length >= 3) text += ', signed area zero';
    return text + '.';
  }

  // -- the hook: after each run of the program

  function update(run) {
    const decoder = new TextDecoder();
    const output = run.output.map((chunk) => decoder.decode(chunk, {stream: true})).join('');
    const {points, wanted} = storedPoints(run.program, pointsRead(output));
    const turn = orientation(points);
    const crossing = crossesItself(points);
    draw(document.getElementById('drawing-svg'), points, points.length === wanted);
    const words = document.getElementById('drawing-words');
    words.textContent = describe(points, wanted, turn);
    words.dataset.orientation = turn;
    const line = document.getElementById('drawing-crossing');
    line.dataset.crossing = crossing ? 'yes' : 'no';
    line.textContent = crossing ? CROSSING : '';
    line.hidden = !crossing;
  }


  return {update, pointsRead, orientation, crossesItself, roundLength, place};
})();
