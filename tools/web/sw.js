// The page's service worker: keeps one build of the game for offline play. A new build is a new worker
// (its version below changes): it fetches the whole build into a cache of its own, then takes over and
// deletes the caches of older builds, so a page never mixes two builds' files.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'fairyday-' + VERSION;
const FILES = @FILES@;
// How long a page load waits for the network before the kept page is used.
const NETWORK_WAIT_MS = 4000;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('fairyday-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

function fromNetwork(request) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('slow network')), NETWORK_WAIT_MS);
    fetch(request).then((r) => { clearTimeout(timer); if (r.ok) resolve(r); else reject(new Error(String(r.status))); },
                        (e) => { clearTimeout(timer); reject(e); });
  });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The page: the newest one when the network answers in time, else the kept one (any query).
    event.respondWith(fromNetwork(request).catch(() =>
      caches.open(CACHE).then((c) => c.match('fairyday.html', { ignoreSearch: true }))
        .then((r) => r || fetch(request))));
    return;
  }
  // The build's files carry their version in the query: the kept copy is the right one.
  event.respondWith(caches.open(CACHE).then((c) => c.match(request)).then((r) => r || fetch(request)));
});
