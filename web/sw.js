// The page's service worker: after the first visit the page, its script and its module come from
// this cache, so the game starts offline. The version is a digest of those files (the build writes
// it): a new build's worker fills a cache of its own and, once no page uses the old one, deletes it,
// so an update replaces the files whole and never mixes two builds.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'alleycraft-' + VERSION;
const FILES = ['./', 'index.html', 'alleycraft.js', 'alleycraft.wasm', 'manifest.webmanifest', 'icon-192.png',
               'icon-512.png'];

self.addEventListener('install', (event) => {
  // 'reload': past the browser's own cache, so the copy kept is the one on the server now.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('alleycraft-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page's address may carry the game's options (?args=...): it is still the page.
    const kept = await cache.match(request, { ignoreSearch: true });
    if (kept) return kept;
    try {
      return await fetch(request);
    } catch (e) {
      if (request.mode === 'navigate') {
        const page = await cache.match('index.html');
        if (page) return page;
      }
      throw e;
    }
  })());
});
