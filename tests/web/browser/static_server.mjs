// A small static server for the web edition's folder, on loopback only: gzip where the browser
// accepts it (as a static host would send it), revalidation by ETag, nothing outside the folder.
import { createServer } from "node:http";
import { createReadStream, promises as fs } from "node:fs";
import path from "node:path";
import { gzipSync } from "node:zlib";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json; charset=utf-8",
  ".json": "application/json; charset=utf-8",
  ".png": "image/png",
  ".svg": "image/svg+xml",
};

// A page's Content-Security-Policy, as its own <meta> states it, sent as a header too, as the
// README's hosting notes ask of a host.
async function pagePolicy(file) {
  const text = await fs.readFile(file, "utf8");
  return /<meta http-equiv="Content-Security-Policy"\s+content="([^"]+)"/.exec(text)?.[1] ?? null;
}

// Already compressed or not worth it: sent as they are.
const kStored = new Set([".png"]);

async function fileFor(root, urlPath) {
  let relative;
  try {
    relative = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  const resolved = path.resolve(root, "." + path.posix.normalize("/" + relative));
  if (resolved !== root && !resolved.startsWith(root + path.sep)) return null;
  try {
    const stat = await fs.stat(resolved);
    if (stat.isDirectory()) return fileFor(root, path.posix.join(urlPath, "index.html"));
    return { file: resolved, stat };
  } catch {
    return null;
  }
}

// Serves `root` on 127.0.0.1; `port` 0 picks a free one. Resolves to {server, url, sent, stall},
// where `sent` counts the bytes of every response body written (for the figures), and
// `stall(true)` holds every request unanswered, as a network that hangs, until `stall(false)`.
export async function serveFolder(root, { port = 0, quiet = true } = {}) {
  const folder = path.resolve(root);
  const gzipped = new Map(); // file -> {mtimeMs, body}
  const counter = { bytes: 0, requests: [], bodies: [] }; // bodies: [path, bytes] a response
  let held = null; // the requests waiting while stalled
  const server = createServer(async (request, response) => {
    if (held) {
      await new Promise((resolve) => held.push(resolve));
    }
    const url = new URL(request.url, "http://127.0.0.1");
    const found = request.method === "GET" || request.method === "HEAD"
      ? await fileFor(folder, url.pathname)
      : null;
    if (!found) {
      response.writeHead(request.method === "GET" || request.method === "HEAD" ? 404 : 405, {
        "Content-Type": "text/plain; charset=utf-8",
      });
      response.end("not found\n");
      return;
    }
    const { file, stat } = found;
    const extension = path.extname(file);
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    const headers = {
      "Content-Type": kTypes[extension] ?? "application/octet-stream",
      "Cache-Control": "no-cache",
      ETag: etag,
      Vary: "Accept-Encoding",
      "X-Content-Type-Options": "nosniff",
    };
    if (extension === ".html") {
      const policy = await pagePolicy(file);
      if (policy) headers["Content-Security-Policy"] = policy;
    }
    if (request.headers["if-none-match"] === etag) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    const gzip = !kStored.has(extension) && /\bgzip\b/.test(request.headers["accept-encoding"] ?? "");
    if (!quiet) console.log(`${request.method} ${url.pathname}`);
    if (gzip) {
      let cached = gzipped.get(file);
      if (!cached || cached.mtimeMs !== stat.mtimeMs) {
        cached = { mtimeMs: stat.mtimeMs, body: gzipSync(await fs.readFile(file), { level: 9 }) };
        gzipped.set(file, cached);
      }
      headers["Content-Encoding"] = "gzip";
      headers["Content-Length"] = cached.body.length;
      response.writeHead(200, headers);
      if (request.method === "GET") {
        counter.bytes += cached.body.length;
        counter.requests.push(url.pathname);
        counter.bodies.push([url.pathname, cached.body.length]);
      }
      response.end(request.method === "GET" ? cached.body : undefined);
      return;
    }
    headers["Content-Length"] = stat.size;
    response.writeHead(200, headers);
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    counter.bytes += stat.size;
    counter.requests.push(url.pathname);
    counter.bodies.push([url.pathname, stat.size]);
    createReadStream(file).pipe(response);
  });
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", resolve);
  });
  const { port: chosen } = server.address();
  return {
    server,
    url: `http://127.0.0.1:${chosen}/`,
    sent: counter,
    stall(on) {
      const waiting = held ?? [];
      held = on ? waiting : null;
      if (!on) for (const resume of waiting) resume();
    },
    close: () => {
      const waiting = held ?? [];
      held = null;
      for (const resume of waiting) resume();
      server.closeAllConnections?.();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}
