// Runs the conversion dump of the native build and of the WebAssembly build and compares them
// line for line. Usage: node same_code_page.mjs NATIVE_DUMP WASM_DUMP.js
import { execFileSync } from "node:child_process";

const [nativeDump, wasmDump] = process.argv.slice(2);
const run = (file, args) =>
  execFileSync(file, args, { maxBuffer: 1 << 30, encoding: "latin1" }).split("\n");
const native = run(nativeDump, []);
const wasm = run(process.execPath, ["--no-experimental-fetch", wasmDump]);

const differences = [];
for (let i = 0; i < Math.max(native.length, wasm.length); ++i) {
  if (native[i] !== wasm[i]) {
    differences.push(`line ${i + 1}\n  native: ${native[i]}\n  wasm:   ${wasm[i]}`);
  }
}
if (differences.length > 0) {
  console.error(`${differences.length} lines differ; the first:\n${differences.slice(0, 20).join("\n")}`);
  process.exit(1);
}
console.log(`${native.length} lines alike`);
