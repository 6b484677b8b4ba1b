// offline.js - lets the page work offline once visited: registers
// service-worker.js, which keeps the page's files.
//
// Only where a service worker can work: a secure context (https, or http
// from localhost), where the browser offers navigator.serviceWorker, and not
// a page opened from disk. It waits for the page to
// have loaded, so that the first prompt comes first. Any failure leaves the
// page as it is, working from the network.
'use strict';

(function () {
  if (location.protocol === 'file:' || !('serviceWorker' in navigator)) return;
  function register() {
    // The service worker is always fetched from the server when checked for
    // a new version, never taken from the browser's HTTP cache.
    navigator.serviceWorker.register('service-worker.js', {updateViaCache: 'none'})
      .catch(() => {});
  }
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register);
})();
