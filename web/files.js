// files.js - whole files in the page: contour-areas runs on the file opened
// or dropped, in a Web Worker, and the page shows its rows, messages and
// exit status and offers its standard output to save.
//
// The worker's script (contour-areas-worker.js: the module and
// files_worker.js in one function) is loaded the first time a file is
// opened; the worker starts from a Blob of that function's source, which
// Chromium allows from file:// too. Each run has a worker of its own;
// Cancel ends it. The section's data-file-state tells where the run is:
// idle, running, done (exit status 0 or 1), failed (2) or cancelled; at
// the end data-exit-status the status and data-file-reads how many times
// the file was read (2 when the results to save took a second read).
'use strict';

(function () {
  const TABLE_ROWS = 1000;
  const section = document.getElementById('files');
  const input = document.getElementById('file-input');
  const runPart = document.getElementById('file-run');
  const status = document.getElementById('file-status');
  const progress = document.getElementById('file-progress');
  const cancel = document.getElementById('file-cancel');
  const resultPart = document.getElementById('file-result');
  const summary = document.getElementById('file-summary');
  const tableBody = document.querySelector('#file-table tbody');
  const messagesPart = document.getElementById('file-messages-part');
  const messages = document.getElementById('file-messages');
  const save = document.getElementById('file-save');
  const option = (id) => document.getElementById(id).value.trim();

  let workerUrl = null;  // the worker's source, as a Blob URL
  let worker = null;     // the run going on
  let saveUrl = null;
  let starts = 0;        // runs asked for, the last of which counts

  // The worker's script, loaded once.
  function workerSource() {
    if (workerUrl) return Promise.resolve(workerUrl);
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = 'contour-areas-worker.js';
      script.onload = () => {
        if (typeof window.contourAreasWorker !== 'function')
          return reject(new Error('contour-areas-worker.js is broken'));
        const source = '(' + window.contourAreasWorker + ')()';
        workerUrl = URL.createObjectURL(new Blob([source], {type: 'text/javascript'}));
        resolve(workerUrl);
      };
      script.onerror = () => reject(new Error('contour-areas-worker.js did not load'));
      document.head.appendChild(script);
    });
  }

  // The name the program is given for the file: one named like standard
  // input is still the file.
  function programName(file) {
    return file.name === '-' ? './-' : file.name;
  }

  // The program's arguments for the options chosen; a file named like an
  // option is still the file.
  function argumentsFor(name) {
    const args = [];
    if (option('file-format')) args.push('--format=' + option('file-format'));
    if (option('file-units')) args.push('--units=' + option('file-units'));
    if (option('file-separator')) args.push('--delimiter=' + option('file-separator'));
    if (option('file-x')) args.push('--x-field=' + option('file-x'));
    if (option('file-y')) args.push('--y-field=' + option('file-y'));
    if (option('file-id')) args.push('--id-field=' + option('file-id'));
    if (option('file-header')) args.push(option('file-header'));
    args.push('--', name);
    return args;
  }

  function setState(state) {
    section.dataset.fileState = state;
  }

  function clearResult() {
    if (saveUrl) URL.revokeObjectURL(saveUrl);
    saveUrl = null;
    save.hidden = true;
    save.removeAttribute('href');
    save.removeAttribute('download');
    tableBody.textContent = '';
    messages.textContent = '';
    messagesPart.hidden = true;
    summary.textContent = '';
  }

  function addRows(rows) {
    const fragment = document.createDocumentFragment();
    for (const row of rows) {
      const tr = document.createElement('tr');
      for (const text of [row.id, row.points, row.hectares, row.line ?? '']) {
        const td = document.createElement('td');
        td.textContent = text;
        tr.appendChild(td);
      }
      if (row.line !== undefined) tr.className = 'failed';
      fragment.appendChild(tr);
    }
    tableBody.appendChild(fragment);
  }

  function addMessages(text) {
    if (!text) return;
    messages.appendChild(document.createTextNode(text));
    messagesPart.hidden = false;
  }

  // 1234567 as 1,234,567 (toLocaleString would first load the locale's
  // data, a long task).
  function grouped(n) {
    return String(n).replace(/\B(?=([0-9]{3})+$)/g, ',');
  }

  function plural(n, word) {
    return grouped(n) + ' ' + word + (n === 1 ? '' : 's');
  }

  function finish(file, message) {
    worker.terminate();
    worker = null;
    runPart.hidden = true;
    if (message.messagesLeft)
      addMessages('\n… and ' + plural(message.messagesLeft, 'more character') + '\n');
    const shown = message.contours > TABLE_ROWS ? ', the first ' + grouped(TABLE_ROWS) + ' shown' : '';
    summary.textContent = plural(message.contours, 'contour') + ', ' +
        plural(message.failures, 'failure') + shown + '. Exit status ' + message.status + '.';
    saveUrl = URL.createObjectURL(message.results);
    save.href = saveUrl;
    save.download = file.name.replace(/\.[^.]*$/, '') + '-areas.txt';
    save.hidden = false;
    section.dataset.exitStatus = String(message.status);
    section.dataset.fileReads = String(message.reads);
    setState(message.status === 2 ? 'failed' : 'done');
    status.textContent = '';
    summary.focus();
  }

  function stop(state, text) {
    if (worker) worker.terminate();
    worker = null;
    runPart.hidden = true;
    summary.textContent = text;
    setState(state);
  }

  async function start(file) {
    if (worker) stop('cancelled', 'Cancelled.');
    clearResult();
    delete section.dataset.exitStatus;
    delete section.dataset.fileReads;
    setState('running');
    resultPart.hidden = false;
    runPart.hidden = false;
    progress.max = Math.max(file.size, 1);
    progress.value = 0;
    status.textContent = 'Reading ' + file.name + '…';
    const started = ++starts;
    let url;
    try {
      url = await workerSource();
    } catch (e) {
      return stop('failed', e.message);
    }
    if (started !== starts) return;  // another file came while the script loaded
    const run = new Worker(url);
    worker = run;
    run.onmessage = (event) => {
      if (worker !== run) return;
      const message = event.data;
      if (message.error) return stop('failed', 'The run broke off: ' + message.error);
      if (message.again) {
        // Some id is not UTF-8: the results to save come from a second read.
        status.textContent = 'Reading ' + file.name + ' again for the results to save…';
        progress.value = 0;
      }
      if (message.rows) addRows(message.rows);
      if (message.messages) addMessages(message.messages);
      if (message.progress !== undefined) progress.value = message.progress;
      if (message.done) finish(file, message);
    };
    run.onerror = (event) => {
      if (worker === run) stop('failed', 'The run broke off: ' + event.message);
    };
    run.postMessage({file: file, args: argumentsFor(programName(file))});
  }

  input.addEventListener('change', () => {
    if (input.files.length) start(input.files[0]);
    input.value = '';
  });

  cancel.addEventListener('click', () => {
    if (section.dataset.fileState !== 'running') return;
    starts += 1;  // a run whose worker has not started yet never starts
    clearResult();
    stop('cancelled', 'Cancelled: no results.');
    input.focus();
  });

  // A file dropped anywhere on the page runs as one opened.
  document.addEventListener('dragover', (event) => {
    if (event.dataTransfer.types.includes('Files')) event.preventDefault();
  });
  document.addEventListener('drop', (event) => {
    if (!event.dataTransfer.files.length) return;
    event.preventDefault();
    start(event.dataTransfer.files[0]);
  });
})();
