// The module's own face: createWuge(data, {core, whole}), dataFileName, namingDataFileName and
// FileFailure. Texts pass as JavaScript strings;
// the rules of the reading and of the suggestions stay in the compiled core.

// A reading's tables, needed first; 起名's, read beside them, given later with addNamingData().
export const dataFileName = "wugeshu-reading.sqlite";
export const namingDataFileName = "wugeshu-naming.sqlite";

const kRules = ["program", "standard"];
const kGenders = new Set(["男", "女"]);

// The text as the core takes it: UTF-8 bytes in the core's memory, passed with their length so
// that nothing after a NUL is lost. A lone surrogate becomes U+FFFD, as it would on its way to
// the command line. `use` gets the address and the length.
function withText(core, text, use) {
  const bytes = new TextEncoder().encode(text);
  // malloc(0) may answer 0 as well: an empty text needs no bytes.
  const pointer = bytes.length === 0 ? 0 : core._malloc(bytes.length);
  if (bytes.length !== 0 && pointer === 0) {
    throw new Error(`内存不足：装不下这段 ${bytes.length} 字节的文字。请缩短后再试。`);
  }
  try {
    core.HEAPU8.set(bytes, pointer);
    return use(pointer, bytes.length);
  } finally {
    if (pointer !== 0) core._free(pointer);
  }
}

function withTexts(core, texts, use, given = []) {
  if (texts.length === 0) {
    return use(...given);
  }
  return withText(core, texts[0], (pointer, length) =>
    withTexts(core, texts.slice(1), use, [...given, pointer, length]),
  );
}

// The core's last text whole: a byte order mark at its start (the CSV's) stays.
const kDecoder = new TextDecoder("utf-8", { ignoreBOM: true });
function lastText(core) {
  const start = core._wuge_last_text();
  return kDecoder.decode(core.HEAPU8.subarray(start, core.HEAPU8.indexOf(0, start)));
}

// Calls the core and gives its answer, or throws an Error with its message.
function answer(core, status) {
  const text = lastText(core);
  if (status !== 0) {
    throw new Error(text);
  }
  return text;
}

function textOption(value, name) {
  if (value === undefined || value === null) {
    return "";
  }
  if (typeof value !== "string") {
    throw new TypeError(`${name} takes a string`);
  }
  return value;
}

function rulesOption(options) {
  const rules = options?.rules ?? "program";
  if (!kRules.includes(rules)) {
    throw new Error("rules takes program or standard");
  }
  return rules;
}

function wholeOption(value, name, fallback, largest) {
  if (value === undefined || value === null) {
    return fallback;
  }
  if (!Number.isInteger(value) || value < 1 || value > largest) {
    throw new Error(`${name} takes a whole number from 1 to ${largest}`);
  }
  return value;
}

// Drops what the command line drops around a character: blanks and control characters.
function trimControls(text) {
  return text.replace(/^[\u0000-\u0020]+|[\u0000-\u0020]+$/g, "");
}

// 起名's request as the core takes it: one text, its fields as an address's query.
function suggestForm(request) {
  const surname = textOption(request.surname, "surname");
  const fixed = textOption(request.fixed, "fixed");
  const exclude = textOption(request.exclude, "exclude");
  const length = wholeOption(request.length, "length", 2, 2);
  const position = wholeOption(request.position, "position", 1, length);
  const top = wholeOption(request.top, "top", 100, 0x7fffffff);
  const gender = textOption(request.gender, "gender");
  if (gender !== "" && !kGenders.has(gender)) {
    throw new Error("gender takes 男 or 女");
  }
  if (request.position !== undefined && request.position !== null && fixed === "") {
    throw new Error("position needs fixed");
  }
  const character = trimControls(fixed);
  if (fixed !== "" && ([...character].length !== 1 || character.codePointAt(0) < 0x80)) {
    throw new Error("fixed takes one Chinese character");
  }
  return new URLSearchParams({
    surname, length, gender, fixed, position, exclude, top,
    unfiltered: request.unfiltered ? 1 : 0,
    classics: request.classics ? 1 : 0,
    rules: rulesOption(request),
    elements: textOption(request.elements, "elements"),
  }).toString();
}

// A failure whose message names the file at fault in plain words, for the visitor as it is.
export class FileFailure extends Error {}

// The core's options: where a caller compiled the core's wasm file already (a page that did so
// while its worker started), that module is used; else the core fetches and compiles it itself.
async function coreOptions(compiled) {
  const options = { locateFile: wugeFileBeside };
  const module = await compiled;
  if (!module) return { options, failure: new Promise(() => {}) };
  let failed;
  const failure = new Promise((resolve, reject) => {
    failed = reject;
  });
  options.instantiateWasm = (imports, receive) => {
    WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module), failed);
    return {};
  };
  return { options, failure };
}

// 起名's core: the whole of it, beside this module. This module's own core, the reading's, leaves
// out what only 起名 calls, so that the first reading waits for fewer bytes.
const kFullCoreFile = "wuge-full.mjs";

function fullCoreFailure(error) {
  const reason = error instanceof Error ? error.message : String(error);
  return new FileFailure(`起名的程序文件 ${kFullCoreFile} 没能载入（${reason}）。请连上网络后刷新页面。`);
}

// A module that does not load says so in plain words; a wasm file that does not start fails
// as the core does.
async function fullCore(options = { locateFile: wugeFileBeside }) {
  let createFullCore;
  try {
    ({ default: createFullCore } = await import(new URL(kFullCoreFile, import.meta.url).href));
  } catch (error) {
    throw fullCoreFailure(error);
  }
  return createFullCore(options);
}

// Opens the reading's data file in `core`; a file that does not open is removed again.
function openData(core, bytes) {
  const path = "/" + dataFileName;
  core.FS.writeFile(path, bytes);
  try {
    // Only the tables of a reading are in this file; the core removes it once it has read
    // 起名's tables from the other.
    withText(core, path, (pointer, length) => answer(core, core._wuge_open(pointer, length)));
  } catch (error) {
    core.FS.unlink(path);
    throw error;
  }
}

// `data`: the data file's bytes, or a promise of them, which the core's compiling waits for.
// `core`: the core's wasm file compiled already (a WebAssembly.Module, or a promise of one or of
// null). `whole`: start on the whole core (`core` is then wuge-full.wasm), for a caller that came
// for 起名: the reading's core is never loaded, and the whole one answers readings too.
export async function createWuge(data, { core: compiled, whole = false } = {}) {
  const { options, failure } = await coreOptions(compiled);
  const starting = whole ? fullCore(options) : createWugeCore(options);
  const [firstCore, given] = await Promise.all([Promise.race([starting, failure]), data]);
  const bytes = given instanceof Uint8Array ? given : new Uint8Array(given);
  openData(firstCore, bytes);
  // Unless started whole, the whole core downloads and compiles behind the first readings, as
  // 起名's data does; once that data is in, it answers everything and the reading's is let go.
  const fullLoading = whole ? Promise.resolve(firstCore) : fullCore();
  fullLoading.catch(() => {}); // its failure is addNamingData's to report
  let core = firstCore;
  let namingIn = false;
  const namingCore = () => {
    if (!namingIn) {
      throw new Error("起名的参考数据还没有下载完");
    }
    return core;
  };
  const call = (on, texts, use) =>
    withTexts(on, texts, (...pointers) => answer(on, use(on, ...pointers)));
  return {
    read(surname, given, options = {}) {
      const rules = rulesOption(options);
      const texts = [textOption(surname, "surname"), textOption(given, "given"), rules];
      return JSON.parse(call(core, texts, (c, ...t) => c._wuge_read(...t)));
    },
    // The plain-words line under a failed reading of the name; "" when there is nothing to say.
    hint(surname, given, options = {}) {
      const rules = rulesOption(options);
      const texts = [textOption(surname, "surname"), textOption(given, "given"), rules];
      return call(core, texts, (c, ...t) => c._wuge_hint(...t));
    },
    // Gives the file of 起名's tables (its bytes); resolves once the whole core has it, which
    // every call below but rankingOrder() needs.
    async addNamingData(namingBytes) {
      let full;
      try {
        full = await fullLoading;
      } catch (error) {
        throw error instanceof FileFailure ? error : fullCoreFailure(error);
      }
      if (full !== firstCore) openData(full, bytes);
      const namingPath = "/" + namingDataFileName;
      full.FS.writeFile(namingPath, namingBytes instanceof Uint8Array ? namingBytes : new Uint8Array(namingBytes));
      withText(full, namingPath, (pointer, length) => answer(full, full._wuge_set_naming_file(pointer, length)));
      core = full;
      namingIn = true;
    },
    // The order suggest() lists names in, in the words the window shows.
    rankingOrder() {
      return answer(core, core._wuge_ranking_order());
    },
    // Why suggest() cannot use the fields as typed, in the window's words; "" when it can.
    suggestionProblem(request = {}) {
      const form = new URLSearchParams({
        surname: textOption(request.surname, "surname"),
        fixed: textOption(request.fixed, "fixed"),
        exclude: textOption(request.exclude, "exclude"),
        rules: rulesOption(request),
      }).toString();
      return call(namingCore(), [form], (c, ...t) => c._wuge_suggestion_problem(...t));
    },
    // Reads 起名's tables now rather than at the first suggest() or describe().
    prepareSuggestions() {
      const on = namingCore();
      answer(on, on._wuge_prepare_naming());
    },
    // `elements`: favourable elements to prefer, e.g. "金水" (a birth chart's favourable); each
    // name then carries its characters' elements.
    suggest(request = {}) {
      return JSON.parse(call(namingCore(), [suggestForm(request)], (c, ...t) => c._wuge_suggest(...t)));
    },
    // The choices of a request of suggest() that, lifted alone, give names, in the order a
    // parent would rather give them up: [{lift, names}], lift one of otherPlace, anyGrids,
    // anyTones, noExclusions, anyGender, noFixed, anySource.
    lifts(request = {}) {
      return JSON.parse(call(namingCore(), [suggestForm(request)], (c, ...t) => c._wuge_lifts(...t)));
    },
    // The birth chart (八字) of a birth in China's clock time, "YYYY-MM-DD" or
    // "YYYY-MM-DDTHH:MM", as `wuge-cli --born … --json` gives it; a birth that gives no chart
    // throws its reason. Options: longitude (degrees east, a number or text), dayChange
    // ("midnight" or "23:00"), standardTime (the time given is standard time, not summer time).
    birthChart(born, options = {}) {
      const longitude = options.longitude === undefined || options.longitude === null
        ? "" : String(options.longitude);
      const texts = [textOption(born, "born"), longitude, textOption(options.dayChange, "dayChange")];
      return JSON.parse(
        call(namingCore(), texts, (c, b, bn, l, ln, d, dn) =>
          c._wuge_birth_chart(b, bn, l, ln, d, dn, options.standardTime ? 1 : 0)),
      );
    },
    // What the window's detail pane tells of a name: grids, verdicts, 三才 and its verdict,
    // strokes, pinyin, meanings and the line of the classics it comes from, if any.
    describe(surname, given, options = {}) {
      const rules = rulesOption(options);
      const gender = textOption(options.gender, "gender");
      const texts = [textOption(surname, "surname"), textOption(given, "given"), gender, rules];
      return JSON.parse(call(namingCore(), texts, (c, ...t) => c._wuge_describe(...t)));
    },
    // The same facts as the window's detail pane and comparison label them: [[label, value]].
    factLines(surname, given, options = {}) {
      const rules = rulesOption(options);
      const gender = textOption(options.gender, "gender");
      const texts = [textOption(surname, "surname"), textOption(given, "given"), gender, rules];
      return JSON.parse(call(namingCore(), texts, (c, ...t) => c._wuge_fact_lines(...t)));
    },
    // The export of names ([{surname, given, gender}]) as the window writes its CSV file.
    namesCsv(entries, options = {}) {
      const form = new URLSearchParams({ rules: rulesOption(options) });
      for (const { surname, given, gender } of entries) {
        form.append("s", textOption(surname, "surname"));
        form.append("g", textOption(given, "given"));
        form.append("sex", textOption(gender, "gender"));
      }
      return call(namingCore(), [form.toString()], (c, ...t) => c._wuge_names_csv(...t));
    },
  };
}
