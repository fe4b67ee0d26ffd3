// Emscripten's loader finds its files with `require` and `__dirname`, which a JavaScript module
// lacks under Node; they are made here from the module's own address. Browsers skip this.
const wugeUnderNode = typeof process === "object" && typeof process.versions?.node === "string";
const require = wugeUnderNode
  ? (await import("node:module")).createRequire(import.meta.url)
  : undefined;
const __dirname = wugeUnderNode
  ? require("node:path").dirname(require("node:url").fileURLToPath(import.meta.url))
  : undefined;

// Where the module's own files are (wuge.wasm): beside it, as a path under Node, as an address
// in a browser.
function wugeFileBeside(file) {
  return wugeUnderNode ? require("node:path").join(__dirname, file)
    : new URL(file, import.meta.url).href;
}
