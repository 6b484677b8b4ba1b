// page.js - runs the calculator in the page as a console would.
//
// The program waits for a line by being run again: every time a line is
// entered, a fresh instance of the module runs the whole dialogue over the
// lines entered so far. Reading past them throws, which stops that run where
// the program waits; its transcript so far is the same as the last run's,
// with more after it, so only the new part is added to the page. The
// calculator itself is unchanged: it reads and writes its standard streams,
// which here are the lines typed and the transcript.
//
// Standard input behaves as a terminal's: each read gives at most one line,
// which is echoed in the transcript at that point, after its prompt. The end
// of input (Ctrl+D, "End input") is the end of the lines; text still in the
// input line goes first, without a line end.
'use strict';

(function () {
  const root = document.documentElement;
  const transcript = document.getElementById('transcript');
  const form = document.getElementById('entry');
  const field = document.getElementById('line');
  const sendButton = document.getElementById('send');
  const endButton = document.getElementById('end-input');
  const result = document.getElementById('result');
  const resultHeading = document.getElementById('result-heading');
  const exitStatus = document.getElementById('exit-status');
  const errorsPart = document.getElementById('errors-part');
  const errors = document.getElementById('errors');
  const save = document.getElementById('save');
  const runAgain = document.getElementById('run-again');

  const encoder = new TextEncoder();
  const needInput = new Error('the program waits for a line');

  class Exit {
    constructor(status) { this.status = status; }
  }

  // The session: the lines entered, as bytes and as typed, and whether the
  // input has ended.
  let lines = [];
  let typed = [];
  let inputEnded = false;
  let shownEvents = 0;  // events of the runs already in the transcript
  let saveUrl = null;

  // One run over the lines so far. Returns what it did: its events (output
  // text and the echo of each line read), its standard output and error, the
  // lines it read and its exit status (null while it waits).
  async function runOnce() {
    const run = {events: [], output: [], errors: [], linesRead: 0, status: null};
    let offset = 0;  // into the line being read
    const terminal = {
      isOpen: () => true,
      isCharDevice: () => true,
      read(stream, bytes) {
        if (run.linesRead === lines.length) {
          if (inputEnded) return 0;
          throw needInput;
        }
        const line = lines[run.linesRead];
        if (offset === 0) run.events.push({echo: run.linesRead});
        const n = Math.min(bytes.length, line.length - offset);
        bytes.set(line.subarray(offset, offset + n));
        offset += n;
        if (offset === line.length) {
          run.linesRead += 1;
          offset = 0;
        }
        return n;
      },
      write(stream, bytes) {
        if (stream === 2) {
          run.errors.push(bytes);
        } else {
          run.output.push(bytes);
          run.events.push({text: bytes});
        }
        return bytes.length;
      },
      moduleName: () => 'contour-area.js',
      exit(status) { throw new Exit(status); },
    };
    const program = await createContourArea({terminal: terminal, noInitialRun: true});
    try {
      program._main(0, 0);
    } catch (e) {
      if (e instanceof Exit) run.status = e.status;
      else if (e !== needInput) throw e;
    }
    // A line the run has begun to read counts as read.
    if (offset > 0) run.linesRead += 1;
    run.program = program;  // its memory holds the points, for the drawing
    return run;
  }

  function consoleText(bytes) {
    return new TextDecoder().decode(bytes).replace(/\r\n/g, '\n');
  }

  function addEcho(index, className) {
    const echo = document.createElement('span');
    echo.className = className;
    echo.textContent = typed[index] + '\n';
    transcript.appendChild(echo);
  }

  // Adds what the run did beyond what is shown already.
  function show(run) {
    for (const event of run.events.slice(shownEvents)) {
      if (event.text) transcript.appendChild(document.createTextNode(consoleText(event.text)));
      else addEcho(event.echo, 'echo');
    }
    shownEvents = run.events.length;
    transcript.scrollTop = transcript.scrollHeight;
    if (!performance.getEntriesByName('first-prompt').length && run.output.length)
      performance.mark('first-prompt');
  }

  function setWaiting() {
    root.dataset.state = 'waiting';
    for (const control of [field, sendButton, endButton]) control.disabled = false;
    field.focus();
  }

  function setEnded(run) {
    // Lines entered after the program stopped reading stay in the transcript.
    for (let i = run.linesRead; i < lines.length; i++) addEcho(i, 'echo unread');
    for (const control of [field, sendButton, endButton]) control.disabled = true;
    exitStatus.textContent = String(run.status);
    const report = run.errors.length ? consoleText(concat(run.errors)) : '';
    errors.textContent = report;
    errorsPart.hidden = report === '';
    saveUrl = URL.createObjectURL(new Blob(run.output, {type: 'application/octet-stream'}));
    save.href = saveUrl;
    result.hidden = false;
    root.dataset.exitStatus = String(run.status);
    root.dataset.state = 'ended';
    resultHeading.focus();
  }

  function concat(chunks) {
    const all = new Uint8Array(chunks.reduce((n, c) => n + c.length, 0));
    let at = 0;
    for (const c of chunks) {
      all.set(c, at);
      at += c.length;
    }
    return all;
  }

  // Runs one after the other: input that arrives during a run is taken by
  // the next.
  let running = false;
  let again = false;
  async function update() {
    root.dataset.state = 'running';
    if (running) {
      again = true;
      return;
    }
    running = true;
    let run;
    do {
      again = false;
      run = await runOnce();
      show(run);
    } while (again && run.status === null);
    running = false;
    performance.mark('shown');
    if (run.status === null) setWaiting();
    else setEnded(run);
    contourDrawing.update(run);
    performance.mark('drawn');
  }

  function enter(text, bytes) {
    if (root.dataset.state === 'ended' || inputEnded) return;
    typed.push(text);
    lines.push(bytes);
  }

  function sendLine(text) {
    enter(text, encoder.encode(text + '\n'));
  }

  function endInput() {
    if (field.value !== '') enter(field.value, encoder.encode(field.value));
    field.value = '';
    inputEnded = true;
    update();
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (field.disabled) return;
    sendLine(field.value);
    field.value = '';
    update();
  });

  field.addEventListener('keydown', (event) => {
    if (event.ctrlKey && !event.altKey && !event.metaKey && event.key.toLowerCase() === 'd') {
      event.preventDefault();
      endInput();
    }
  });

  endButton.addEventListener('click', endInput);

  // Several lines pasted at once go in one by one, as if typed; text after
  // the last line end stays in the input line.
  field.addEventListener('paste', (event) => {
    const text = event.clipboardData.getData('text/plain');
    if (!/[\r\n]/.test(text)) return;
    event.preventDefault();
    performance.mark('paste');
    const start = field.selectionStart ?? field.value.length;
    const end = field.selectionEnd ?? start;
    const pieces = (field.value.slice(0, start) + text + field.value.slice(end)).split('\n');
    field.value = pieces.pop();
    // A CR before the LF is part of the line end, as the program reads it:
    // it goes in with the line but is not shown.
    for (const piece of pieces) enter(piece.replace(/\r$/, ''), encoder.encode(piece + '\n'));
    update();
  });

  runAgain.addEventListener('click', () => {
    if (saveUrl) URL.revokeObjectURL(saveUrl);
    saveUrl = null;
    save.removeAttribute('href');
    lines = [];
    typed = [];
    inputEnded = false;
    shownEvents = 0;
    transcript.textContent = '';
    result.hidden = true;
    field.value = '';
    delete root.dataset.exitStatus;
    update();
  });

  update();
})();
