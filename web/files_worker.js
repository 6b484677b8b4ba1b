// files_worker.js - the worker side of a file run: contour-areas over one
// File the page sends, off the page's main thread.
//
// The page posts {file, args}: the console program's arguments, the file
// named last. The program opens the file by that name and reads it through a
// terminal host that reads the File in slices that grow (FileReaderSync).
// It runs with --json: each contour is an object on a line of its own, with
// its id, points, hectares or error, and the error's line, which the first
// rows of the table take as they are; every one is counted, failed ones too.
// "Save results" gets what the program writes without --json, each object's
// ID<TAB>POINTS<TAB>HECTARES-or-reason line written here from the object's
// text, kept in Blobs. The one thing an object does not keep is an id byte
// that is not part of valid UTF-8 (\ufffd there, whatever the byte): when
// an id had one, the file is read once more without --json, and that run's
// output, as it is, is what is saved. The page gets, in batches: {rows},
// {progress}, {messages}; {again} when the file is read a second time; at
// the end {done}.
(function () {
  'use strict';

  const TABLE_ROWS = 1000;      // rows the page shows
  const MESSAGE_CHARS = 100000; // standard error text the page shows
  const POST_MS = 50;           // how often rows and progress go out
  const POST_ROWS = 100;        // rows a message takes at most
  const BLOB_BYTES = 8 << 20;   // the output is kept in Blobs of this size
  const FILE_STREAM = 3;
  const READ_FAULT = 30;        // the console reports' code for a read fault
  // The file is read in slices, each twice the last up to the largest: the
  // first comes at once, and few calls read a large file (each costs as much
  // as some megabytes read).
  const FIRST_SLICE = 1 << 20;
  const LARGEST_SLICE = 16 << 20;

  const TAB = 9, LF = 10, CR = 13, BLANK = 32, QUOTE = 34, BACKSLASH = 92;
  const ascii = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0));
  const ID = ascii('{"id":"');
  const POINTS = ascii(',"points":');
  const HECTARES = ascii(',"hectares":');
  const ERROR = ascii(',"error":');
  const NULL = ascii('null');

  class Exit {
    constructor(status) { this.status = status; }
  }

  // Bytes kept as they come, in Blobs of few parts whatever the size of the
  // writes.
  class Kept {
    constructor() {
      this.blobs = [];
      this.buffer = new Uint8Array(BLOB_BYTES);
      this.filled = 0;
    }

    // bytes[start..end)
    put(bytes, start = 0, end = bytes.length) {
      while (start < end) {
        if (this.filled === this.buffer.length) this.gather();
        const n = Math.min(end - start, this.buffer.length - this.filled);
        if (n < 32) {
          for (let i = 0; i < n; ++i) this.buffer[this.filled + i] = bytes[start + i];
        } else {
          this.buffer.set(bytes.subarray(start, start + n), this.filled);
        }
        this.filled += n;
        start += n;
      }
    }

    putByte(byte) {
      if (this.filled === this.buffer.length) this.gather();
      this.buffer[this.filled++] = byte;
    }

    gather() {
      this.blobs.push(new Blob([this.buffer.subarray(0, this.filled)]));
      this.buffer = new Uint8Array(BLOB_BYTES);
      this.filled = 0;
    }

    blob() {
      this.gather();
      return new Blob(this.blobs, {type: 'text/plain'});
    }
  }

  // Where lines go once the rows are no longer written out.
  const NOWHERE = {put() {}, putByte() {}};

  class BadLine extends Error {}

  // Whether bytes[at..) begins with the bytes of text.
  function expect(bytes, at, text) {
    for (let i = 0; i < text.length; ++i)
      if (bytes[at + i] !== text[i]) throw new BadLine();
    return at + text.length;
  }

  // The end of the JSON string whose text begins at bytes[at] (after its
  // opening quote): the index of its closing quote.
  function stringEnd(bytes, at, end) {
    for (; at < end; ++at) {
      const byte = bytes[at];
      if (byte === QUOTE) return at;
      if (byte === BACKSLASH) ++at;
    }
    throw new BadLine();
  }

  const HEX = {};
  for (let i = 0; i < 16; ++i) HEX[i.toString(16).charCodeAt(0)] = i;
  function hex(bytes, at) {
    let value = 0;
    for (let i = at; i < at + 4; ++i) {
      const digit = HEX[bytes[i]];
      if (digit === undefined) throw new BadLine();
      value = value * 16 + digit;
    }
    return value;
  }

  // Writes the text of the JSON string bytes[start..end) (between its
  // quotes), its escapes undone, into kept; with blanks, tab, CR and LF as
  // blanks, as the console program writes an id. Returns false when the
  // bytes are not sure: an escape of a character that is not ASCII, U+FFFD
  // above all, which stands for any byte that is not UTF-8.
  function putString(kept, bytes, start, end, blanks) {
    let from = start;
    for (let at = start; at < end; ++at) {
      if (bytes[at] !== BACKSLASH) continue;
      kept.put(bytes, from, at);
      let byte = bytes[at + 1];
      from = at + 2;
      switch (byte) {
        case QUOTE: case BACKSLASH: case 47: break;  // " \ /
        case 98: byte = 8; break;    // \b
        case 102: byte = 12; break;  // \f
        case 110: byte = LF; break;
        case 114: byte = CR; break;
        case 116: byte = TAB; break;
        case 117:                    // \uXXXX
          byte = hex(bytes, at + 2);
          if (byte >= 0x80) return false;
          from = at + 6;
          break;
        default: throw new BadLine();
      }
      kept.putByte(blanks && (byte === TAB || byte === CR || byte === LF) ? BLANK : byte);
      at = from - 1;
    }
    kept.put(bytes, from, end);
    return true;
  }

  // Standard output: the objects, a line each, read for the table and
  // written out as the console program's lines.
  class Results {
    constructor() {
      this.kept = new Kept();
      this.exact = true;    // whether kept holds the console program's bytes
                            // (else it is NOWHERE)
      this.carry = new Uint8Array(0);
      this.decoder = new TextDecoder();
      this.rows = [];       // table rows not yet posted
      this.shown = 0;       // table rows taken
      this.count = 0;
      this.failures = 0;
      this.errorText = '';
      this.onRows = () => {};  // called when a message's worth of rows is in
    }

    // Reads the whole lines of the bytes, with what was left of the last
    // write before them.
    output(bytes) {
      if (this.carry.length) {
        const joined = new Uint8Array(this.carry.length + bytes.length);
        joined.set(this.carry);
        joined.set(bytes, this.carry.length);
        bytes = joined;
      }
      let start = 0;
      for (let end = bytes.indexOf(LF); end >= 0; end = bytes.indexOf(LF, start)) {
        this.line(bytes, start, end);
        start = end + 1;
      }
      this.carry = bytes.slice(start);
    }

    // One object, bytes[start..end):
    // {"id":"7","points":4,"hectares":"1.00000","error":null,"file":"t.csv","layer":null,"line":null}
    line(bytes, start, end) {
      let failed;
      try {
        failed = this.write(bytes, start, end);
      } catch (e) {
        if (!(e instanceof BadLine)) throw e;
        throw new Error('contour-areas wrote a line that is not a contour: ' +
                        this.decoder.decode(bytes.subarray(start, Math.min(end, start + 200))));
      }
      this.count += 1;
      if (failed) this.failures += 1;
      if (this.shown >= TABLE_ROWS) return;
      const object = JSON.parse(this.decoder.decode(bytes.subarray(start, end)));
      const row = {id: object.id, points: String(object.points),
                   hectares: failed ? object.error : object.hectares};
      if (failed) row.line = String(object.line);
      this.rows.push(row);
      this.shown += 1;
      if (this.rows.length === POST_ROWS) this.onRows();
    }

    // Writes the object's line as the console program writes it without
    // --json: ID<TAB>POINTS<TAB>HECTARES, or the error in place of the
    // hectares; the id's tab, CR and LF as blanks. Returns whether the
    // contour failed.
    write(bytes, start, end) {
      const kept = this.kept;
      let at = expect(bytes, start, ID);
      let close = stringEnd(bytes, at, end);
      if (!putString(kept, bytes, at, close, true)) this.inexact();
      kept.putByte(TAB);
      at = expect(bytes, close + 1, POINTS);
      const digits = at;
      while (bytes[at] >= 48 && bytes[at] <= 57) ++at;
      if (at === digits) throw new BadLine();
      kept.put(bytes, digits, at);
      kept.putByte(TAB);
      at = expect(bytes, at, HECTARES);
      const failed = bytes[at] !== QUOTE;
      if (failed) {
        at = expect(bytes, expect(bytes, at, NULL), ERROR);
        if (bytes[at] !== QUOTE) throw new BadLine();
      }
      close = stringEnd(bytes, at + 1, end);
      if (!putString(kept, bytes, at + 1, close, false)) this.inexact();
      kept.putByte(LF);
      if (!failed) expect(bytes, expect(bytes, close + 1, ERROR), NULL);
      return failed;
    }

    // The bytes of a line cannot be written from its object: what is kept
    // goes, and the rest of the lines go nowhere.
    inexact() {
      this.exact = false;
      this.kept = NOWHERE;
    }

    // Standard error: its text for the page.
    error(bytes) {
      this.errorText += new TextDecoder().decode(bytes);
    }
  }

  let reads = 0;  // of the file, this run

  // Runs contour-areas with the arguments on the file, write(stream, bytes)
  // taking its output (1) and its messages (2), progress(bytes read so far)
  // called as it reads; returns the exit status.
  function runProgram(file, args, write, progress) {
    reads += 1;
    const reader = new FileReaderSync();
    let position = 0;          // of the file, read so far
    let chunk = new Uint8Array(0);
    let offset = 0;            // into the chunk
    let slice = FIRST_SLICE;
    let consumed = 0;          // bytes the program has read
    const terminal = {
      isOpen: (stream) => stream >= 0 && stream <= 2,
      isCharDevice: () => false,
      open: () => FILE_STREAM,
      close() {},
      // A slice that cannot be read (the file changed or went away) is a
      // read fault, as the console program reports one.
      read(stream, bytes) {
        if (stream !== FILE_STREAM) return 0;
        if (offset === chunk.length) {
          if (position >= file.size) return 0;
          const end = Math.min(file.size, position + slice);
          try {
            chunk = new Uint8Array(reader.readAsArrayBuffer(file.slice(position, end)));
          } catch (e) {
            return -READ_FAULT;
          }
          slice = Math.min(2 * slice, LARGEST_SLICE);
          offset = 0;
          position = end;
        }
        const n = Math.min(bytes.length, chunk.length - offset);
        bytes.set(chunk.subarray(offset, offset + n));
        offset += n;
        consumed += n;
        progress(consumed);
        return n;
      },
      write(stream, bytes) {
        write(stream, bytes);
        return bytes.length;
      },
      moduleName: () => 'contour-areas.js',
      exit(status) { throw new Exit(status); },
    };
    try {
      createContourAreas({terminal: terminal, arguments: args});
      return 0;
    } catch (e) {
      if (!(e instanceof Exit)) throw e;
      return e.status;
    }
  }

  function run(file, args) {
    const results = new Results();
    results.onRows = () => post(false);
    reads = 0;
    let consumed = 0;
    let posted = performance.now();
    let messagesPosted = 0;
    let messagesLeft = 0;

    function post(last) {
      const message = {rows: results.rows, progress: consumed};
      results.rows = [];
      if (results.errorText) {
        const room = Math.max(0, MESSAGE_CHARS - messagesPosted);
        message.messages = results.errorText.slice(0, room);
        messagesPosted += message.messages.length;
        messagesLeft += results.errorText.length - message.messages.length;
        results.errorText = '';
      }
      if (last) message.messagesLeft = messagesLeft;
      self.postMessage(message);
      posted = performance.now();
    }

    function progress(bytes) {
      consumed = bytes;
      if (performance.now() - posted >= POST_MS) post(false);
    }

    const status = runProgram(file, ['--json'].concat(args), (stream, bytes) => {
      if (stream === 1) results.output(bytes);
      else results.error(bytes);
    }, progress);
    post(true);
    let saved;
    if (results.exact) {
      saved = results.kept.blob();
    } else {
      // An id with a byte that is not UTF-8: the console program's own
      // output, from the file read again.
      self.postMessage({again: true});
      const kept = new Kept();
      let lines = 0;
      const again = runProgram(file, args, (stream, bytes) => {
        if (stream !== 1) return;
        kept.put(bytes);
        for (let at = bytes.indexOf(LF); at >= 0; at = bytes.indexOf(LF, at + 1)) ++lines;
      }, (bytes) => {
        if (performance.now() - posted >= POST_MS) {
          self.postMessage({progress: bytes});
          posted = performance.now();
        }
      });
      if (again !== status || lines !== results.count)
        throw new Error('the file changed while it was read');
      saved = kept.blob();
    }
    self.postMessage({done: true, status: status, results: saved, reads: reads,
                      contours: results.count, failures: results.failures});
  }

  self.onmessage = (event) => {
    try {
      run(event.data.file, event.data.args);
    } catch (e) {
      self.postMessage({error: String(e && e.message || e)});
    }
  };
})();
