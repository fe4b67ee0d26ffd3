// Figures of the web module under Node: loading it with the data, one reading after warm-up and
// a top-100 suggestion list. Prints them; asserts nothing.
// Usage: node --no-experimental-fetch bench/web_node_figures.mjs [DIST_DIR]
import { readFileSync } from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";

const dist = process.argv[2] ?? "build-web/web/dist";
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

let start = performance.now();
const { createWuge, dataFileName, namingDataFileName } = await import(pathToFileURL(path.resolve(dist, "wuge.mjs")));
const wuge = await createWuge(readFileSync(path.join(dist, dataFileName)));
await wuge.addNamingData(readFileSync(path.join(dist, namingDataFileName)));
console.log(`createWuge (module, data, the file opened for readings): ${(performance.now() - start).toFixed(0)} ms`);

const names = [["李", "小龙"], ["王", "芳"], ["欧阳", "娜娜"], ["张", "伟"]];
function readMicros() {
  const rounds = [];
  for (let round = 0; round < 7; ++round) {
    const count = 5000;
    const begin = performance.now();
    for (let i = 0; i < count; ++i) {
      wuge.read(...names[i % names.length]);
    }
    rounds.push(((performance.now() - begin) * 1000) / count);
  }
  return median(rounds.slice(2)).toFixed(1);
}
console.log(`read from the file: ${readMicros()} µs (median of rounds after warm-up)`);
start = performance.now();
wuge.prepareSuggestions();
console.log(`loading 起名's tables: ${(performance.now() - start).toFixed(0)} ms`);
console.log(`read from memory: ${readMicros()} µs (median of rounds after warm-up)`);

const surnames = ["李", "王", "欧阳", "张"];
const suggestTimes = [];
for (let i = 0; i < 24; ++i) {
  start = performance.now();
  wuge.suggest({ surname: surnames[i % surnames.length], top: 100 });
  suggestTimes.push(performance.now() - start);
}
console.log(`suggest, top 100: ${median(suggestTimes.slice(4)).toFixed(1)} ms (median after warm-up)`);
