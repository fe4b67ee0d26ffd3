// Runs the compiled core off the page's thread, so that typing never waits for a ranking.
// Messages in: {id, op, args}; out: {id, ok, value} or {id, ok: false, message}, and once at
// start {ready: true} or {failed: "<what went wrong, in plain words>"}.
import { failedReadingHint, suggestionProblem } from "./hint.js";

let wuge = null;

const read = (surname, given, rules) => wuge.read(surname, given, { rules });

function messageOf(error) {
  return error instanceof Error ? error.message : String(error);
}

// Strokes as a reading counts them: under the program's rules the heaven grid is the surname
// key's count plus one, whatever the given name.
function strokesOf(key) {
  return read(key, "一", "program").grids.heaven - 1;
}

function countedKeys(surname, given, rules) {
  const surnameKeys = rules === "program" ? [surname] : Array.from(surname);
  return [...surnameKeys, ...Array.from(given).slice(0, 2)];
}

// The facts of a name for the details, the comparison and the export. `known` carries what the
// list already said of it (pinyin, meanings, source).
function describe({ surname, given, gender, known }, rules) {
  if (typeof wuge.describe === "function") {
    return wuge.describe(surname, given, { rules, gender });
  }
  const reading = read(surname, given, rules);
  return {
    surname,
    givenName: given,
    gender: gender ?? "",
    pinyin: known?.pinyin ?? "",
    score: reading.score,
    grids: reading.grids,
    verdicts: reading.verdicts,
    sancaiKey: reading.sancai.key,
    sancaiVerdict: "",
    strokes: countedKeys(surname.trim(), given.trim(), rules).map((key) => ({
      characters: key,
      count: strokesOf(key),
    })),
    meanings: known?.meanings ?? [],
    source: known?.source ?? null,
  };
}

// The choices that, lifted one at a time, give names where all of them together give none.
const kLifts = [
  ["otherPlace", (o) => o.position !== undefined, (o) => ({ ...o, position: 3 - o.position })],
  ["anyGrids", (o) => !o.unfiltered, (o) => ({ ...o, unfiltered: true })],
  ["noExclusions", (o) => o.exclude.trim() !== "", (o) => ({ ...o, exclude: "" })],
  ["anyGender", (o) => o.gender !== "", (o) => ({ ...o, gender: "" })],
  ["noFixed", (o) => o.fixed.trim() !== "", (o) => ({ ...o, fixed: "", position: undefined })],
  ["anySource", (o) => o.classics, (o) => ({ ...o, classics: false })],
];

function lifts(options) {
  return kLifts
    .filter(([, applies]) => applies(options))
    .filter(([, , lift]) => wuge.suggest({ ...lift(options), top: 1 }).length > 0)
    .map(([name]) => name);
}

const ops = {
  read: ({ surname, given, rules }) => read(surname, given, rules),
  hint: ({ surname, given, rules }) =>
    typeof wuge.hint === "function"
      ? wuge.hint(surname, given, { rules })
      : failedReadingHint(read, surname, given, rules),
  suggest: (options) => {
    const problem = suggestionProblem(read, options);
    if (problem) throw new Error(problem);
    return wuge.suggest(options);
  },
  lifts,
  describe: ({ entries, rules }) => entries.map((entry) => describe(entry, rules)),
};

async function start() {
  let module;
  try {
    module = await import("./wuge.mjs");
  } catch (error) {
    throw new Error(`程序文件 wuge.mjs 没能载入（${messageOf(error)}）。请刷新页面再试。`);
  }
  const name = module.dataFileName;
  let response;
  try {
    response = await fetch(name);
  } catch (error) {
    throw new Error(`参考数据文件 ${name} 没能下载（${messageOf(error)}）。请连上网络后刷新页面。`);
  }
  if (!response.ok) {
    throw new Error(`网站上找不到参考数据文件 ${name}（${response.status}）。网页不完整，请告诉网站管理员。`);
  }
  const bytes = new Uint8Array(await response.arrayBuffer());
  try {
    wuge = await module.createWuge(bytes);
    read("一", "一", "program"); // a damaged file fails here, not on a visitor's name
  } catch (error) {
    wuge = null;
    // The compiled core itself did not start: its file, not the data, is at fault.
    if (error instanceof WebAssembly.RuntimeError || error instanceof TypeError) {
      throw new Error(`程序文件 wuge.wasm 没能启动（${messageOf(error)}）。请刷新页面再试；仍然不行，请告诉网站管理员。`);
    }
    throw new Error(
      `参考数据文件 ${name} 已损坏，无法使用（${messageOf(error)}）。请刷新页面重新下载；仍然不行，请告诉网站管理员。`,
    );
  }
}

const started = start().then(
  () => postMessage({ ready: true }),
  (error) => postMessage({ failed: messageOf(error) }),
);

onmessage = async ({ data: { id, op, args } }) => {
  await started;
  if (!wuge) {
    postMessage({ id, ok: false, message: "参考数据没有载入。" });
    return;
  }
  try {
    postMessage({ id, ok: true, value: ops[op](args) });
  } catch (error) {
    postMessage({ id, ok: false, message: messageOf(error) });
  }
};
