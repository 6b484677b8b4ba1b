// files_worker.js - the worker side of a file run: contour-areas over one
// File the page sends, off the page's main thread.
//
// The page posts {file, name, args}. The program opens the file by name
// and reads it through a terminal host that reads the File in slices that
// grow (FileReaderSync). Its standard output is kept in Blobs, exactly as
// written, and read for the rows: the first ones for the page's table, every
// one counted, failed ones too. A failed contour has its reason in place of
// the area, and on standard error "FILE:LINE: reason", in the same order; the
// k-th such message gives the k-th failed row its line. The page gets, in
// batches: {rows}, {progress}, {messages}; at the end {done}.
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

  class Exit {
    constructor(status) { this.status = status; }
  }

  // Whether the area field of a row, bytes[start..end), is a failure's
  // reason: only a reason begins with a capital letter, but for Nan.
  function isReason(bytes, start, end) {
    const first = bytes[start];
    if (first < 65 || first > 90) return false;
    return !(end - start === 3 && first === 78 && bytes[start + 1] === 97 && bytes[start + 2] === 110);
  }

  function escaped(text) {
    return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  }

  // Standard output: kept whole, and read line by line for the rows.
  class Results {
    constructor(faultPattern) {
      this.blobs = [];
      this.buffer = new Uint8Array(BLOB_BYTES);
      this.filled = 0;
      this.carry = new Uint8Array(0);
      this.decoder = new TextDecoder();
      this.rows = [];       // table rows not yet posted
      this.shown = 0;       // table rows taken
      this.count = 0;
      this.failures = 0;
      this.faultPattern = faultPattern;
      this.faultLines = []; // lines of failures not yet paired with a row
      this.errorText = '';
      this.onRows = () => {};  // called when a message's worth of rows is in
    }

    // Copies the bytes into the buffer, which becomes a Blob when full: a
    // Blob of few parts, whatever the size of the writes.
    output(bytes) {
      for (let at = 0; at < bytes.length;) {
        const n = Math.min(bytes.length - at, this.buffer.length - this.filled);
        this.buffer.set(bytes.subarray(at, at + n), this.filled);
        this.filled += n;
        at += n;
        if (this.filled === this.buffer.length) this.gather();
      }
      this.scan(bytes);
    }

    gather() {
      this.blobs.push(new Blob([this.buffer.subarray(0, this.filled)]));
      this.buffer = new Uint8Array(BLOB_BYTES);
      this.filled = 0;
    }

    // Counts the whole lines of the bytes (with what was left of the last
    // write before them), taking the first ones into the table.
    scan(bytes) {
      if (this.carry.length) {
        const joined = new Uint8Array(this.carry.length + bytes.length);
        joined.set(this.carry);
        joined.set(bytes, this.carry.length);
        bytes = joined;
      }
      let start = 0;
      for (let end = bytes.indexOf(10); end >= 0; end = bytes.indexOf(10, start)) {
        this.line(bytes, start, end);
        start = end + 1;
      }
      this.carry = bytes.slice(start);
    }

    line(bytes, start, end) {
      this.count += 1;
      const area = bytes.lastIndexOf(9, end) + 1;
      const bad = isReason(bytes, area, end);
      if (bad) this.failures += 1;
      if (this.shown >= TABLE_ROWS) return;
      const fields = this.decoder.decode(bytes.subarray(start, end)).split('\t');
      const row = {id: fields[0], points: fields[1], hectares: fields.slice(2).join('\t')};
      if (bad) row.line = this.faultLines.shift() || '';
      this.rows.push(row);
      this.shown += 1;
      if (this.rows.length === POST_ROWS) this.onRows();
    }

    // Standard error: its text for the page, and the lines of the failures.
    error(bytes) {
      const text = new TextDecoder().decode(bytes);
      if (this.shown < TABLE_ROWS) {
        for (const match of text.matchAll(this.faultPattern)) this.faultLines.push(match[1]);
      }
      this.errorText += text;
    }

    blob() {
      this.gather();
      return new Blob(this.blobs, {type: 'text/plain'});
    }
  }

  function run(file, name, args) {
    const faultPattern = new RegExp('^' + escaped(name) + ':([0-9]+): ', 'gm');
    const results = new Results(faultPattern);
    results.onRows = () => post(false);
    const reader = new FileReaderSync();
    let position = 0;          // of the file, read so far
    let chunk = new Uint8Array(0);
    let offset = 0;            // into the chunk
    let slice = FIRST_SLICE;
    let consumed = 0;          // bytes the program has read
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
        if (performance.now() - posted >= POST_MS) post(false);
        return n;
      },
      write(stream, bytes) {
        if (stream === 1) results.output(bytes);
        else results.error(bytes);
        return bytes.length;
      },
      moduleName: () => 'contour-areas.js',
      exit(status) { throw new Exit(status); },
    };

    let status;
    try {
      createContourAreas({terminal: terminal, arguments: args});
      status = 0;
    } catch (e) {
      if (!(e instanceof Exit)) throw e;
      status = e.status;
    }
    post(true);
    self.postMessage({done: true, status: status, results: results.blob(),
                      contours: results.count, failures: results.failures});
  }

  self.onmessage = (event) => {
    try {
      run(event.data.file, event.data.name, event.data.args);
    } catch (e) {
      self.postMessage({error: String(e && e.message || e)});
    }
  };
})();
