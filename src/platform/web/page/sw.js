// The page's service worker: it keeps the page, the game's script, wasm and
// data, the manifest and the icons in a cache of this build, so the game
// starts and plays without a network. The build fills in its id and files
// (tools/web/finish-site.js); a new build is a new worker, which fetches the
// new files and then drops the caches of earlier builds.
//
// The page itself comes from the network while there is one (so a new build
// is seen at once), from the cache when there is none or it is too slow;
// the content-named files come from the cache first, as they never change.
'use strict';

const BUILD = @SKYFRAY_BUILD@;
const PRECACHE = @SKYFRAY_PRECACHE@;
const CACHE = 'skyfray-' + BUILD;
const PAGE = 'index.html';
// A network slower than this for the page loses to the cached page.
const PAGE_TIMEOUT_MS = 4000;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(PRECACHE))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('skyfray-') && name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

function isThePage(url) {
  const scope = new URL(self.registration.scope);
  return url.pathname === scope.pathname || url.pathname === scope.pathname + PAGE;
}

// The page from the network within PAGE_TIMEOUT_MS, kept for next time; else
// the cached page, whatever the address's query.
async function page(request) {
  const cache = await caches.open(CACHE);
  const fromNetwork = fetch(request).then(async (response) => {
    if (response.ok && isThePage(new URL(request.url))) await cache.put(PAGE, response.clone());
    return response;
  });
  const late = new Promise((resolve) => setTimeout(resolve, PAGE_TIMEOUT_MS));
  try {
    const response = await Promise.race([fromNetwork, late]);
    if (response) return response;
  } catch (error) {
    // No network: the cached page below.
  }
  const cached = await cache.match(PAGE);
  return cached || fromNetwork;
}

// The install keeps every file of the build; anything else is the network's.
async function cachedFirst(request) {
  const cache = await caches.open(CACHE);
  return (await cache.match(request)) || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin || request.headers.has('range')) return;
  event.respondWith(request.mode === 'navigate' ? page(request) : cachedFirst(request));
});
