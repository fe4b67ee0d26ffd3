// Keeps the page, the module and the data, so that the page opens and reads names offline.
// Network first: a visitor online always gets the files of the folder as they are now (the
// browser's own cache revalidates them cheaply); the kept copies serve when the network is gone.
const kCache = "wuge-page";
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
  "wugeshu.dat", // the module's dataFileName
  "manifest.webmanifest",
  "icons/icon-192.png",
  "icons/icon-512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

// A copy is rewritten only when the file changed: the data file is megabytes.
function unchanged(response, kept) {
  const tag = response.headers.get("ETag");
  return tag !== null && kept !== undefined && kept.headers.get("ETag") === tag;
}

async function networkFirst(request) {
  const cache = await caches.open(kCache);
  try {
    const response = await fetch(request);
    if (response.ok && !unchanged(response, await cache.match(request))) {
      await cache.put(request, response.clone());
    }
    return response;
  } catch (error) {
    const kept = await cache.match(request, { ignoreSearch: true });
    if (kept) return kept;
    throw error;
  }
}

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  event.respondWith(networkFirst(event.request));
});
