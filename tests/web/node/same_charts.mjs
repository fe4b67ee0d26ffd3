// The web module's birth charts against wuge-cli --born --json: births across the boundaries
// of year, month, day and hour, summer time, true solar time, both day changes, an unknown
// hour, and births that give no chart; and lists ranked for favourable elements. Every field
// and every message must be equal.
// Usage: node same_charts.mjs DIST_DIR WUGE_CLI
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import path from "node:path";
import { isDeepStrictEqual } from "node:util";
import { pathToFileURL } from "node:url";

const [dist, cli] = process.argv.slice(2);
const { createWuge, dataFileName, namingDataFileName } = await import(pathToFileURL(path.join(dist, "wuge.mjs")));
const wuge = await createWuge(readFileSync(path.join(dist, dataFileName)));
await wuge.addNamingData(readFileSync(path.join(dist, namingDataFileName)));
// The command line reads its own file, built with the page's from the same sources.
const cliDataFile = path.join(path.dirname(cli), "wugeshu.dat");

const births = [
  ["2000-01-01T12:00"], ["2000-01-01"], ["2024-02-04"], ["2024-02-04T16:26"], ["2024-02-04T16:27"],
  ["2000-01-01T23:00"], ["2000-01-01T23:00", { dayChange: "midnight" }], ["2000-01-02T00:59"],
  ["1988-07-02T01:30"], ["1988-07-02T01:30", { standardTime: true }],
  ["2000-01-01T12:00", { longitude: 87.6 }], ["2000-01-01T12:00", { longitude: "-0.5" }],
  ["1900-01-01T00:00"], ["2100-12-31T23:59"], ["2000-02-29T08:00"],
  ["2026-02-30"], ["1899-12-31"], ["2000-01-01T24:00"], ["1988-04-17T02:30"], ["1988-09-11T01:30"],
  ["2000-01-01T12:00", { longitude: 181 }], ["2000-1-1"], [""],
];

function cliAnswer(born, options) {
  const args = ["--born", born, "--json"];
  if (options.longitude !== undefined) args.push("--longitude", String(options.longitude));
  if (options.dayChange) args.push("--day-change", options.dayChange);
  if (options.standardTime) args.push("--standard-time");
  const run = spawnSync(cli, args, { encoding: "utf8" });
  if (run.error) throw run.error;
  return run.status === 0
    ? { value: JSON.parse(run.stdout) }
    : { error: run.stderr.split("\n")[0], status: run.status };
}

function webAnswer(born, options) {
  try {
    return { value: wuge.birthChart(born, options) };
  } catch (error) {
    return { error: error.message, status: 2 };
  }
}

const failures = [];
// Lists ranked for elements, as the chart's favourable ones or as a parent picks them.
for (const elements of ["金水", "木", "金金"]) {
  let web;
  try {
    web = { value: wuge.suggest({ surname: "李", elements, top: 30 }) };
  } catch (error) {
    web = { error: error.message };
  }
  const run = spawnSync(cli, ["--suggest", "李", "--elements", elements, "--top", "30", "--json",
    "--db", cliDataFile], { encoding: "utf8" });
  const native = run.status === 0
    ? { value: run.stdout.trim().split("\n").map((line) => JSON.parse(line)) }
    : { error: run.stderr.split("\n")[0].replace(/^--/, "") };
  if (!isDeepStrictEqual(web, native)) {
    failures.push(`suggest 李 for ${elements}\n  web: ${JSON.stringify(web).slice(0, 400)}\n  cli: ${JSON.stringify(native).slice(0, 400)}`);
  }
}
for (const [born, options = {}] of births) {
  const web = webAnswer(born, options);
  const native = cliAnswer(born, options);
  if (!isDeepStrictEqual(web, native)) {
    failures.push(`${born} ${JSON.stringify(options)}\n  web: ${JSON.stringify(web)}\n  cli: ${JSON.stringify(native)}`);
  }
}
if (failures.length > 0) {
  console.error(failures.join("\n"));
  process.exit(1);
}
console.log(`${births.length} births and 3 lists ranked for elements: the web module's charts, ` +
  "lists and messages equal wuge-cli's");
