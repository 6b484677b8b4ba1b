// files.js - whole files in the page: contour-areas runs on the file opened
// or dropped, in a Web Worker, and the page shows its rows, messages and
// exit status and offers its standard output to save.
//
// The worker's script (contour-areas-worker.js: the module and
// files_worker.js in one function) is loaded the first time a file is
// opened; the worker starts from a Blob of that function's source, which
// Chromium allows from file:// too. A Shapefile's .shp or a GeoPackage (by
// its name or its first bytes) takes contour-areas-gis-worker.js instead,
// the module that reads them, loaded the first time one is opened. Several
// files may be chosen at once: the first that is no .dbf, .prj or .cpg of a
// .shp chosen with it is run, and the others are there for it to open by
// name. Each run has a worker of its own;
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

  const workerUrls = {};  // each worker's source, as a Blob URL
  let worker = null;     // the run going on
  let saveUrl = null;
  let starts = 0;        // runs asked for, the last of which counts

  // A worker's script (contour-areas-worker.js defining contourAreasWorker,
  // or contour-areas-gis-worker.js, contourAreasGisWorker), loaded once.
  function workerSource(name, global) {
    if (workerUrls[name]) return Promise.resolve(workerUrls[name]);
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = name;
      script.onload = () => {
        if (typeof window[global] !== 'function') return reject(new Error(name + ' is broken'));
        const source = '(' + window[global] + ')()';
        workerUrls[name] = URL.createObjectURL(new Blob([source], {type: 'text/javascript'}));
        resolve(workerUrls[name]);
      };
      script.onerror = () => reject(new Error(name + ' did not load'));
      document.head.appendChild(script);
    });
  }

  const SIDECAR = /\.(dbf|prj|cpg)$/i;
  const stem = (name) => name.replace(/\.[^.]*$/, '').toLowerCase();

  // The file to run among those chosen: the first that is not the .dbf,
  // .prj or .cpg of a .shp chosen with it.
  function mainFile(files) {
    const shps = new Set(files.filter((f) => /\.shp$/i.test(f.name)).map((f) => stem(f.name)));
    return files.find((f) => !(SIDECAR.test(f.name) && shps.has(stem(f.name)))) || files[0];
  }

  // Whether the file is a .shp or a GeoPackage, by its name or its first
  // bytes (the .shp's file code 9994, SQLite's header).
  async function isGisFile(file) {
    if (/\.(shp|gpkg)$/i.test(file.name)) return true;
    let bytes;
    try {
      bytes = new Uint8Array(await file.slice(0, 16).arrayBuffer());
    } catch (e) {
      return false;  // the worker reports it unreadable
    }
    const begins = (text) => text.length <= bytes.length &&
        Array.from(text).every((c, i) => bytes[i] === c.charCodeAt(0));
    return begins('\x00\x00\x27\x0a') || begins('SQLite format 3\x00');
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

  async function start(files) {
    files = Array.from(files);
    const file = mainFile(files);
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
      const gis = await isGisFile(file);
      if (started !== starts) return;
      if (gis && !workerUrls['contour-areas-gis-worker.js'])
        status.textContent = 'Loading the Shapefile and GeoPackage reader…';
      url = await (gis ? workerSource('contour-areas-gis-worker.js', 'contourAreasGisWorker')
                       : workerSource('contour-areas-worker.js', 'contourAreasWorker'));
    } catch (e) {
      return stop('failed', e.message);
    }
    if (started !== starts) return;  // another file came while the script loaded
    status.textContent = 'Reading ' + file.name + '…';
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
    run.postMessage({file: file, files: files, args: argumentsFor(programName(file))});
  }

  input.addEventListener('change', () => {
    if (input.files.length) start(input.files);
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
    start(event.dataTransfer.files);
  });
})();
