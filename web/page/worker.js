// Runs the compiled core off the page's thread, so that typing never waits for a ranking.
// Messages in: once the compiled core from the page and which it is ({core, whole}: the whole
// core for a page opened on 起名, else the reading's), the reading's data file ({data},
// or {status} or {error} where its download failed) and 起名's ({naming}, likewise), then
// {id, op, args}; out: {id, ok, value} or {id, ok: false, message}, and once at
// start {ready: true} or {failed: "<what went wrong, in plain words>"}.
let wuge = null;

const read = (surname, given, rules) => wuge.read(surname, given, { rules });

function messageOf(error) {
  return error instanceof Error ? error.message : String(error);
}

// 起名's data file as the page downloaded it, given to the core: what the ops of kNamingOps wait
// for. A failed download is their message.
let namingDelivered;
const namingDelivery = new Promise((resolve) => {
  namingDelivered = resolve;
});
const namingReady = namingDelivery.then(async ({ naming, status, error }) => {
  await started;
  if (error !== undefined) {
    throw new Error(`起名的参考数据文件没能下载（${error}）。请连上网络后刷新页面。`);
  }
  if (!naming) {
    throw new Error(`网站上找不到起名的参考数据文件（${status}）。网页不完整，请告诉网站管理员。`);
  }
  await wuge?.addNamingData(new Uint8Array(naming));
});
// The birth chart is 起名's too: the reading's core leaves it out.
const kNamingOps = new Set(["suggest", "lifts", "factLines", "namesCsv", "birthChart"]);

const ops = {
  read: ({ surname, given, rules }) => read(surname, given, rules),
  hint: ({ surname, given, rules }) => wuge.hint(surname, given, { rules }),
  suggest: (options) => {
    const problem = wuge.suggestionProblem(options);
    if (problem) throw new Error(problem);
    return wuge.suggest(options);
  },
  // The choices that, lifted one at a time, give names where all of them together give none.
  lifts: (options) => wuge.lifts(options),
  rankingOrder: () => wuge.rankingOrder(),
  birthChart: ({ born, options }) => wuge.birthChart(born, options),
  // The facts of names, labelled, for the details and the comparison; a name that cannot be
  // read gives {failed: its message} in its place, so that one bad entry spoils no other.
  factLines: ({ entries, rules }) =>
    entries.map(({ surname, given, gender }) => {
      try {
        return { lines: wuge.factLines(surname, given, { rules, gender }) };
      } catch (error) {
        return { failed: messageOf(error) };
      }
    }),
  // The export of names that can be read, as the window writes it.
  namesCsv: ({ entries, rules }) => wuge.namesCsv(entries, { rules }),
};

// 起名's tables are read once the first answer is on its way: a visitor who came for one reading
// sees it without waiting for them, and the first list after it comes without the wait.
let namingPrepared = false;
function prepareNamingSoon() {
  if (namingPrepared) return;
  namingPrepared = true;
  namingReady.then(() => {
    try {
      wuge.prepareSuggestions();
    } catch {
      // The first suggestion tries again and shows the message.
    }
  }, () => {});
}

// A failure whose message is ready for the visitor as it is.
class StartFailure extends Error {}

// The data file as the page downloaded it: {data} or, when that failed, {status} or {error}.
let dataDelivered;
const delivery = new Promise((resolve) => {
  dataDelivered = resolve;
});

// The compiled core from the page ({core}, null where it did not compile there) and whether it
// is the whole core ({whole}).
let coreDelivered;
const coreDelivery = new Promise((resolve) => {
  coreDelivered = resolve;
});

async function dataFile(name) {
  const { data, status, error } = await delivery;
  if (error !== undefined) {
    throw new StartFailure(`参考数据文件 ${name} 没能下载（${error}）。请连上网络后刷新页面。`);
  }
  if (!data) {
    throw new StartFailure(`网站上找不到参考数据文件 ${name}（${status}）。网页不完整，请告诉网站管理员。`);
  }
  return new Uint8Array(data);
}

async function start() {
  let module;
  try {
    module = await import("./wuge.mjs");
  } catch (error) {
    throw new Error(`程序文件 wuge.mjs 没能载入（${messageOf(error)}）。请刷新页面再试。`);
  }
  const name = module.dataFileName;
  // The data downloads while the page fetches and compiles the core.
  const { core, whole } = await coreDelivery;
  try {
    wuge = await module.createWuge(dataFile(name), { core, whole });
    read("一", "一", "program"); // a damaged file fails here, not on a visitor's name
  } catch (error) {
    wuge = null;
    if (error instanceof StartFailure || error instanceof module.FileFailure) throw error;
    // The compiled core itself did not start: its file, not the data, is at fault.
    if (error instanceof WebAssembly.RuntimeError || error instanceof WebAssembly.LinkError ||
      error instanceof TypeError) {
      const file = whole ? "wuge-full.wasm" : "wuge.wasm";
      throw new Error(`程序文件 ${file} 没能启动（${messageOf(error)}）。请刷新页面再试；仍然不行，请告诉网站管理员。`);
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

onmessage = async ({ data: message }) => {
  if ("data" in message) {
    dataDelivered(message);
    return;
  }
  if ("naming" in message) {
    namingDelivered(message);
    return;
  }
  if ("core" in message) {
    coreDelivered(message);
    return;
  }
  const { id, op, args } = message;
  await started;
  if (!wuge) {
    postMessage({ id, ok: false, message: "参考数据没有载入。" });
    return;
  }
  try {
    if (kNamingOps.has(op)) await namingReady;
    postMessage({ id, ok: true, value: ops[op](args) });
  } catch (error) {
    postMessage({ id, ok: false, message: messageOf(error) });
  }
  prepareNamingSoon();
};
