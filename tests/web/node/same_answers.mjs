// The web module against wuge-cli on the same data file: readings of names drawn at random
// (with compound surnames, characters outside code page 936, empty and overlong input) and a
// table of suggestion requests, under both rules. Every field and every message must be equal;
// describe() must tell the same of a name as the reading and the suggestion list did.
// Usage: node same_answers.mjs DIST_DIR WUGE_CLI SOURCES_DIR [NAMES]
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import path from "node:path";
import { isDeepStrictEqual } from "node:util";
import { pathToFileURL } from "node:url";

const [dist, cli, sources, count = "20000"] = process.argv.slice(2);
const { createWuge, dataFileName, namingDataFileName } = await import(pathToFileURL(path.join(dist, "wuge.mjs")));
const wuge = await createWuge(readFileSync(path.join(dist, dataFileName)));
// Before 起名's data the reading's own core answers, which leaves out all of 起名: it must read
// every name as the whole core does.
const readingCore = await createWuge(readFileSync(path.join(dist, dataFileName)));
// A caller that came for 起名 starts on the whole core, which reads names before 起名's data too.
const wholeAtOnce = await createWuge(readFileSync(path.join(dist, dataFileName)), { whole: true });
const readers = [["", wuge], [" by the reading's core", readingCore], [" by the whole core at once", wholeAtOnce]];
await wuge.addNamingData(readFileSync(path.join(dist, namingDataFileName)));
// The command line reads its own file, built with the page's from the same sources.
const cliDataFile = path.join(path.dirname(cli), "wugeshu.dat");
const kRules = ["program", "standard"];
const failures = [];

function fail(what, web, native) {
  failures.push(`${what}\n  web: ${JSON.stringify(web)}\n  cli: ${JSON.stringify(native)}`);
}

function runCli(args, input) {
  const run = spawnSync(cli, [...args, "--json", "--db", cliDataFile], {
    input,
    encoding: "utf8",
    maxBuffer: 1 << 30,
  });
  if (run.error) {
    throw run.error;
  }
  return run;
}

// What the web module answers: the value, or the message of what it threw.
function webAnswer(call) {
  try {
    return { value: call() };
  } catch (error) {
    return { error: error.message };
  }
}

// A fixed seed, so that a failure can be seen again; WUGE_SEED draws other names.
const seed = Number(process.env.WUGE_SEED ?? 20261216);
let state = seed >>> 0;
function random() {
  state = (state + 0x6d2b79f5) >>> 0;
  let t = state;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const pick = (list) => list[Math.floor(random() * list.length)];

function sourceColumn(file, column) {
  return readFileSync(path.join(sources, file), "utf8")
    .split("\n")
    .filter((line) => line !== "" && !line.startsWith("#"))
    .map((line) => line.split("\t")[column]);
}
const characters = sourceColumn("china.tsv", 0).filter((key) => [...key].length === 1);
const compounds = [
  ...sourceColumn("compound_surnames.tsv", 0),
  ...sourceColumn("compound_surnames.tsv", 1),
];
// Characters code page 936 lacks (an emoji, CJK extensions A and B, Hangul, a tag character
// that glibc drops), and others a visitor may type or paste.
const outside = ["😀", "㐀", "𠮷", "한", "\u{E0041}", "\uFFFD", "ℵ"];
const controls = ["\0", "\r", "\u0001", "\u001b", "\u007f", "\u0085"];
const odd = [" ", "\u3000", "a", "Z", "7", "-", "·", "《", "ａ", "€", "<BR>", "\\", '"'];

const drawn = (n) => Array.from({ length: n }, () => pick(characters)).join("");
function drawName() {
  const shape = random();
  if (shape < 0.6) {
    return [drawn(1), drawn(1 + Math.floor(random() * 2))];
  }
  if (shape < 0.72) {
    return [pick(compounds), drawn(1 + Math.floor(random() * 2))];
  }
  if (shape < 0.76) {
    return [[...pick(compounds)][0], drawn(2)]; // half a compound surname
  }
  if (shape < 0.84) {
    const given = [...drawn(2)];
    given.splice(Math.floor(random() * 3), 0, pick(outside));
    return random() < 0.5 ? [drawn(1), given.join("")] : [pick(outside), drawn(2)];
  }
  if (shape < 0.88) {
    return pick([["", drawn(2)], [drawn(1), ""], ["", ""], [" ", " "]]);
  }
  if (shape < 0.92) {
    const long = drawn(20 + Math.floor(random() * 400));
    return random() < 0.5 ? [drawn(1), long] : [long, drawn(1)];
  }
  if (shape < 0.94) {
    // A control character inside a name: NUL and a carriage return are refused with the command
    // line's message, never cut off there; the others are read as the command line reads them.
    const given = [...drawn(2)];
    given.splice(1, 0, pick(controls));
    return random() < 0.5 ? [drawn(1), given.join("")] : [given.join(""), drawn(1)];
  }
  const junk = () => Array.from({ length: 1 + Math.floor(random() * 3) }, () =>
    random() < 0.5 ? pick(odd) : pick(characters)).join("");
  return [junk(), junk()];
}

// What describe() tells of a name against what wuge-cli read or suggested for it: the same
// reading (or the same refusal), and, for a suggestion, the same pinyin, meanings and source.
function compareDescription(surname, given, rules, native, suggested = null) {
  const web = webAnswer(() => wuge.describe(surname, given, { rules }));
  if ("error" in native || web.error !== undefined) {
    if (web.error !== native.error) fail(`describe ${JSON.stringify([surname, given])} with ${rules}`, web, native);
    return;
  }
  const d = web.value;
  const told = {
    grids: d.grids,
    verdicts: d.verdicts,
    score: d.score,
    sancaiKey: d.sancaiKey,
    // Under the program's rules a key's count is the heaven grid of the key read as a surname.
    counts: d.strokes.map((s) => s.count),
    ...(suggested && { pinyin: d.pinyin, meanings: d.meanings, source: d.source }),
  };
  const expected = {
    grids: native.grids,
    verdicts: native.verdicts,
    score: native.score,
    sancaiKey: native.sancai.key,
    counts: d.strokes.map((s) => wuge.read(s.characters, "一", { rules: "program" }).grids.heaven - 1),
    ...(suggested && { pinyin: suggested.pinyin, meanings: suggested.meanings, source: suggested.source }),
  };
  if (!isDeepStrictEqual(told, expected) || d.sancaiVerdict === "") {
    fail(`describe ${JSON.stringify([surname, given])} with ${rules}`, told, expected);
  }
}

const names = Array.from({ length: Number(count) }, drawName);
let refused = 0;
for (const rules of kRules) {
  const run = runCli(["--batch", "--rules", rules], names.map((n) => n.join("\t")).join("\n"));
  const lines = run.stdout.split("\n").filter((line) => line !== "");
  if (lines.length !== names.length) {
    fail(`${rules}: wuge-cli answered ${lines.length} lines for ${names.length} names`, "", run.stderr);
    break;
  }
  names.forEach(([surname, given], i) => {
    const native = JSON.parse(lines[i]);
    refused += "error" in native ? 1 : 0;
    for (const [core, module] of readers) {
      const web = webAnswer(() => module.read(surname, given, { rules }));
      const same = "error" in native
        ? web.error === native.error
        : isDeepStrictEqual(web.value, native);
      if (!same) {
        fail(`read ${JSON.stringify([surname, given])} with ${rules}${core}`, web, native);
      }
    }
    if (i % 50 === 0) {
      compareDescription(surname, given, rules, native);
    }
  });
}

// Each option of the suggestions, alone and together, and requests that fail.
const requests = [
  { surname: "李" },
  { surname: "王", length: 1 },
  { surname: "张", gender: "男" },
  { surname: "陈", gender: "女", top: 20 },
  { surname: "欧阳", fixed: "子", position: 2 },
  { surname: "李", fixed: "文" },
  { surname: "周", fixed: "文", position: 1, length: 1 },
  { surname: "赵", exclude: "明华伟子" },
  { surname: "孙", fixed: "明", exclude: "明" },
  { surname: "刘", unfiltered: true, top: 300 },
  { surname: "林", classics: true },
  { surname: "司马", length: 1, classics: true, gender: "女" },
  { surname: "黄", top: 1 },
  { surname: " 吴 " },
  { surname: "欧" },
  { surname: "😀" },
  { surname: "ａ" },
  { surname: "李", fixed: "😀" },
  { surname: "李", fixed: "ａ" },
  // The request crosses into the core as one text of fields: its separators stay inside a field.
  { surname: "李", exclude: "美&fixed=文+%2" },
  { surname: "李&length=1" },
];
// A usage error comes first, above the help, and names its option with "--"; the module's
// options have no dashes. Any other error is the last line.
function cliMessage(run) {
  const lines = run.stderr.trimEnd().split("\n");
  return run.status === 2 ? lines[0].replace(/^--/, "") : lines.at(-1);
}
function cliArguments(request, rules) {
  const args = ["--suggest", request.surname, "--rules", rules];
  for (const option of ["length", "gender", "fixed", "position", "exclude", "top"]) {
    if (request[option] !== undefined) {
      args.push(`--${option}`, String(request[option]));
    }
  }
  for (const flag of ["classics", "unfiltered"]) {
    if (request[flag]) {
      args.push(`--${flag}`);
    }
  }
  return args;
}
for (const request of requests) {
  for (const rules of kRules) {
    const run = runCli(cliArguments(request, rules));
    const native = run.status === 0
      ? { value: run.stdout.split("\n").filter((line) => line !== "").map((line) => JSON.parse(line)) }
      : { error: cliMessage(run) };
    const web = webAnswer(() => wuge.suggest({ ...request, rules }));
    if (!isDeepStrictEqual(web, native)) {
      fail(`suggest ${JSON.stringify(request)} with ${rules}`, web, native);
    }
    // The first names of each list, described as the page's details and CSV show them.
    for (const suggested of (native.value ?? []).slice(0, 3)) {
      const surname = request.surname.trim();
      const given = suggested.name.slice(surname.length);
      const reading = runCli([surname, given, "--rules", rules]);
      compareDescription(surname, given, rules, JSON.parse(reading.stdout), suggested);
    }
  }
}

// Requests that give no names, and the lifts the module offers for them: each lift the command
// line can ask alone (its --unfiltered lifts the grids and the tones together) gives there as
// many names as the module counts.
const kCliLifts = {
  otherPlace: (request) => ({ ...request, position: 3 - (request.position ?? 1) }),
  noExclusions: (request) => ({ ...request, exclude: undefined }),
  anyGender: (request) => ({ ...request, gender: undefined }),
  noFixed: (request) => ({ ...request, fixed: undefined, position: undefined }),
  anySource: (request) => ({ ...request, classics: undefined }),
};
const emptyRequests = [
  { surname: "李", fixed: "鑫", classics: true },
  { surname: "李", fixed: "鑫", position: 2, classics: true, gender: "女", exclude: "子" },
];
const countOf = (request, rules) =>
  runCli(cliArguments({ ...request, top: 1000000 }, rules)).stdout.split("\n").filter(Boolean).length;
for (const request of emptyRequests) {
  const rules = "program";
  const lifts = webAnswer(() => wuge.lifts({ ...request, rules }));
  if (lifts.error || countOf(request, rules) !== 0) {
    fail(`lifts of ${JSON.stringify(request)}`, lifts, "a request that gives no names");
    continue;
  }
  for (const { lift, names } of lifts.value) {
    if (lift in kCliLifts && countOf(kCliLifts[lift](request), rules) !== names) {
      fail(`lift ${lift} of ${JSON.stringify(request)}`, names, countOf(kCliLifts[lift](request), rules));
    }
  }
  if (!lifts.value.some(({ lift }) => lift === "anySource")) {
    fail(`lifts of ${JSON.stringify(request)}`, lifts.value, "anySource among them");
  }
}

if (failures.length > 0) {
  console.error(`seed ${seed}: ${failures.length} answers differ; the first:\n` +
    failures.slice(0, 10).join("\n"));
  process.exit(1);
}
console.log(`seed ${seed}: ${names.length} names under both rules (${refused} readings refused ` +
  `with a message), ${requests.length} suggestion requests under both rules and the lifts of ` +
  `${emptyRequests.length} empty lists, all alike`);
