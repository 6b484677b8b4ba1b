// service-worker.js - keeps the page's files, so that once visited the page
// loads and computes with no network.
//
// The build writes FILES (every file of the page) and VERSION (a hash of
// their contents) below, so that a changed page is a changed service worker:
// the browser installs it at the next load, it takes over at once and
// deletes the caches of the versions before. Each version keeps its own
// cache, and the page's files come from it first, so that one load of the
// page is all of one version.
'use strict';

const VERSION = 'unbuilt';
const FILES = [];

const PREFIX = 'contour-area ' + self.registration.scope + ' ';
const CACHE = PREFIX + VERSION;

self.addEventListener('install', (event) => {
  // From the server, not from the browser's HTTP cache, which may hold the
  // version before.
  const requests = FILES.map((name) => new Request(name, {cache: 'reload'}));
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(requests))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith(PREFIX) && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache, anything else as usual. The folder
// itself is its index.html.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const scope = self.registration.scope;
  if (request.method !== 'GET' || !request.url.startsWith(scope)) return;
  const url = request.url.split(/[?#]/)[0];
  const name = url === scope ? 'index.html' : url;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(name))
    .then((hit) => hit || fetch(request)));
});
