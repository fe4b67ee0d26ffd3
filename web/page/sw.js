// Keeps the page, the module and the data, so that the page opens and reads names at once, and
// offline. Its copies answer first: a slow or stalled network never holds up a visitor who has
// been here before. The build stamps its hash below (web/core/stamp_service_worker.cmake): a new
// build is a new worker, which the browser finds when it checks this file behind the page; it
// fills a cache of its own and waits, and the page offers to switch (main.js), never mid-use.
const kBuild = "@WUGE_BUILD@";
const kCache = `wuge-page-${kBuild}`;
const kFiles = [
  "./",
  "index.html",
  "style.css",
  "main.js",
  "engine.js",
  "facts.js",
  "fragment.js",
  "shortlist.js",
  "worker.js",
  "wuge.mjs",
  "wuge.wasm",
  "wuge-full.mjs", // 起名's core, the whole of it
  "wuge-full.wasm",
  "wugeshu-reading.sqlite", // the module's dataFileName
  "wugeshu-naming.sqlite", // and its namingDataFileName
  "manifest.webmanifest",
  "suanming.html",
  "zonglun.html",
  "icons/icon-48.png",
  "icons/icon-192.png",
  "icons/icon-512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)));
});

// The page's "switch now": the new worker takes over, and the page reloads on it.
self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

// Once in charge, the copies of earlier builds go.
self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(names.filter((n) => n.startsWith("wuge-page") && n !== kCache).map((n) => caches.delete(n))),
      )
      .then(() => self.clients.claim()),
  );
});

async function copyFirst(request) {
  const cache = await caches.open(kCache);
  const kept = await cache.match(request, { ignoreSearch: true });
  if (kept) return kept;
  const response = await fetch(request);
  if (response.ok) await cache.put(request, response.clone());
  return response;
}

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  event.respondWith(copyFirst(event.request));
});
