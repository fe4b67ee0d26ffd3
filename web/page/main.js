// The page: the reading, 起名, the shortlist and the share link. Every text that came from a
// user or the data is set with textContent, never as markup.
import { Engine } from "./engine.js";
import { factLines, kGrids, namesCsv } from "./facts.js";
import { fragmentOf, parseFragment } from "./fragment.js";
import { Shortlist, browserStorage } from "./shortlist.js";

const $ = (id) => document.getElementById(id);
const kListed = 100;
const kTypingPause = 120; // ms without typing before the list is ranked again

const storage = browserStorage();
const shortlist = new Shortlist(storage);
// The module's dataFileName, and the core beside it.
const engine = new Engine(new URL("worker.js", import.meta.url), "wugeshu.dat", "wuge.wasm");
let loadFailure = null;

function element(tag, text, className) {
  const e = document.createElement(tag);
  if (text !== undefined) e.textContent = text;
  if (className) e.className = className;
  return e;
}

function messageOf(error) {
  return error instanceof Error ? error.message : String(error);
}

function rules() {
  return $("rules").value;
}

// ---- views

const kViews = ["read", "suggest", "shortlist"];

function showView(name) {
  for (const view of kViews) {
    $(`view-${view}`).hidden = view !== name;
    $(`tab-${view}`).setAttribute("aria-selected", String(view === name));
  }
}

for (const view of kViews) {
  $(`tab-${view}`).addEventListener("click", () => {
    showView(view);
    if (view === "shortlist") showShortlist();
  });
}

$("about").addEventListener("click", () => $("about-box").showModal());

// ---- start

function showLoadFailure(message) {
  loadFailure = message;
  document.body.dataset.state = "failed";
  $("read").disabled = true; // nothing can be read: the message above says why
  $("status").hidden = true;
  $("load-failure").hidden = false;
  $("load-failure").textContent = message;
}

engine.ready.then(
  () => {
    $("status").hidden = true;
    document.body.dataset.state = "ready";
    // The core words the order, as the window's order line does.
    engine.call("rankingOrder").then((text) => {
      $("order-note").textContent = text;
    }, () => {});
  },
  (error) => showLoadFailure(messageOf(error)),
);

function showStorageNote() {
  const note = $("storage-note");
  if (!shortlist.kept) {
    note.textContent =
      "这个浏览器不让网页保存数据（例如隐私浏览或存储已满）：测名和起名照常可用，收藏的名字只保留到关闭页面为止。";
  } else if (shortlist.damaged) {
    note.textContent = shortlist.damagedKey
      ? `浏览器里保存的收藏夹已损坏：读得出的名字留在收藏夹里，原来的内容另存为 ${shortlist.damagedKey}。`
      : "浏览器里保存的收藏夹已损坏，读不出的部分已略去。";
  }
  note.hidden = !note.textContent;
}

// ---- the reading

let lastRead = null;

function setFragment(fragment) {
  if (location.hash !== fragment) history.replaceState(null, "", fragment);
}

function showReading(reading, surname, given) {
  $("name-caption").textContent = surname + given;
  for (const [key, label] of kGrids) {
    $(`verdict-${key}`).textContent = `${label}：(${reading.verdicts[key]})`;
  }
  $("score").textContent = `得分：(${reading.score})`;
  $("report").textContent = reading.report;
}

function showReadError(message, hint) {
  $("read-error").hidden = false;
  $("read-error-message").textContent = message;
  $("read-error-hint").textContent = hint;
  $("read-error-hint").hidden = !hint;
}

async function readName() {
  const surname = $("surname").value;
  const given = $("given").value;
  const gender = $("gender").value;
  $("read-error").hidden = true;
  try {
    await engine.ready; // a name typed while the data loads is read once it is there
  } catch {
    showReadError(loadFailure, "");
    return;
  }
  const args = { surname, given, rules: rules() };
  try {
    const reading = await engine.call("read", args);
    showReading(reading, surname, given);
    lastRead = { surname, given, gender };
    for (const id of ["keep-read", "share-read"]) $(id).disabled = false;
    $("summary-link").hidden = false;
    updateKeepRead();
    setFragment(fragmentOf("read", { s: surname, g: given, sex: gender, ...rulesField() }));
  } catch (error) {
    let hint = "";
    try {
      hint = await engine.call("hint", args);
    } catch {
      // the message alone says what it can
    }
    showReadError(messageOf(error), hint);
  }
}

function rulesField() {
  return rules() === "program" ? {} : { rules: rules() };
}

$("read-form").addEventListener("submit", (event) => {
  event.preventDefault();
  readName();
});

function updateKeepRead() {
  if (lastRead) {
    $("keep-read").textContent = shortlist.has(lastRead) ? "取消收藏" : "收藏这个名字";
  }
}

$("keep-read").addEventListener("click", () => {
  if (!lastRead) return;
  toggleKept(lastRead);
  updateKeepRead();
});

// ---- sharing

async function share(button) {
  const address = location.href;
  const old = button.textContent;
  try {
    await navigator.clipboard.writeText(address);
    button.textContent = "链接已复制";
  } catch {
    button.textContent = "请从地址栏复制链接";
  }
  setTimeout(() => (button.textContent = old), 2000);
}

$("share-read").addEventListener("click", () => share($("share-read")));
$("share-suggest").addEventListener("click", () => share($("share-suggest")));

// ---- 起名

let rankTimer = 0;
let rankings = 0; // counts rankings begun: an answer for an older one is dropped

function suggestChoices() {
  const gender = $("suggest-gender").value;
  const length = Number($("length").value);
  const fixed = $("fixed").value;
  return {
    surname: $("suggest-surname").value,
    length,
    gender: gender === "不限" ? "" : gender,
    fixed,
    // a place only means something for a 辈分字 in a two-character name
    position: fixed.trim() && length === 2 ? Number($("position").value) : undefined,
    exclude: $("exclude").value,
    unfiltered: !$("filtered").checked,
    classics: $("classics-only").checked,
    rules: rules(),
  };
}

function suggestFragment(choices) {
  return fragmentOf("suggest", {
    s: choices.surname,
    len: choices.length,
    sex: choices.gender,
    fixed: choices.fixed,
    pos: choices.position,
    ex: choices.exclude,
    all: choices.unfiltered ? 1 : "",
    classics: choices.classics ? 1 : "",
    ...rulesField(),
  });
}

function scheduleRanking() {
  clearTimeout(rankTimer);
  rankTimer = setTimeout(rank, kTypingPause);
}

const kLiftTexts = {
  otherPlace: "辈分字改放另一个位置",
  anyGrids: "不限吉凶和声调",
  noExclusions: "清空不用的字",
  anyGender: "性别改为不限",
  noFixed: "不用辈分字",
  anySource: "也看没有出处的名字",
};

function applyLift(lift) {
  if (lift === "otherPlace") $("position").value = $("position").value === "1" ? "2" : "1";
  if (lift === "anyGrids") $("filtered").checked = false;
  if (lift === "noExclusions") $("exclude").value = "";
  if (lift === "anyGender") $("suggest-gender").value = "不限";
  if (lift === "noFixed") $("fixed").value = "";
  if (lift === "anySource") $("classics-only").checked = false;
  rank();
}

async function showLifts(choices, ranking) {
  const box = $("lifts");
  const lifts = await engine.call("lifts", choices);
  if (ranking !== rankings) return;
  box.replaceChildren(
    element("p", lifts.length
      ? "没有名字同时满足所有条件。放宽下面任一项就有名字："
      : "没有名字同时满足所有条件，只放宽一项也不够，请多放宽几项。"),
  );
  for (const lift of lifts) {
    const button = element("button", kLiftTexts[lift]);
    button.type = "button";
    button.addEventListener("click", () => applyLift(lift));
    box.append(button);
  }
  box.hidden = false;
}

async function rank() {
  clearTimeout(rankTimer);
  const ranking = ++rankings;
  const choices = suggestChoices();
  $("position").disabled = choices.length !== 2;
  setFragment(suggestFragment(choices));
  $("suggest-problem").hidden = true;
  $("lifts").hidden = true;
  try {
    await engine.ready;
  } catch {
    $("suggest-problem").textContent = loadFailure;
    $("suggest-problem").hidden = false;
    return;
  }
  try {
    const found = await engine.call("suggest", { ...choices, top: kListed }, { latest: true });
    if (found === Engine.superseded) return;
    showRows(found, choices);
    $("suggest-count").textContent = found.length === kListed
      ? `列出最好的 ${kListed} 个名字`
      : `共 ${found.length} 个名字`;
    if (!found.length) await showLifts(choices, ranking);
  } catch (error) {
    showRows([], choices);
    $("suggest-count").textContent = "";
    $("suggest-problem").textContent = messageOf(error);
    $("suggest-problem").hidden = false;
  }
}

function sourceLine(source) {
  return source ? `${source.collection}·${source.title}：${source.line}` : "";
}

function entryOf(row, choices) {
  const surname = choices.surname.trim();
  return {
    surname,
    given: row.name.slice(surname.length),
    gender: choices.gender || "不限",
  };
}

function starButton(entry, label) {
  const star = element("button", "", "star");
  star.type = "button";
  const update = () => {
    const kept = shortlist.has(entry);
    star.textContent = kept ? "★" : "☆";
    star.setAttribute("aria-pressed", String(kept));
  };
  star.setAttribute("aria-label", `收藏${label}`);
  star.addEventListener("click", () => {
    toggleKept(entry);
    update();
  });
  update();
  return star;
}

function showRows(found, choices) {
  const list = $("suggestions");
  list.replaceChildren();
  for (const row of found) {
    const entry = entryOf(row, choices);
    const item = element("li", undefined, "name-row");
    item.dataset.name = row.name;
    const name = element("button", undefined, "name-button");
    name.type = "button";
    name.append(element("span", row.name, "name"), element("span", row.pinyin, "pinyin"));
    name.addEventListener("click", () => showDetails(entry, item));
    const verdicts = kGrids.map(([key, label]) => `${label[0]}${row.verdicts[key]}`).join(" ");
    item.append(
      starButton(entry, row.name),
      name,
      element("span", String(row.score), "score-cell"),
      element("span", `${verdicts}　三才 ${row.sancai.key}`, "verdicts"),
      element("span", row.meanings.filter(Boolean).join("；"), "meanings"),
      element("span", sourceLine(row.source), "source"),
    );
    list.append(item);
  }
}

function factsList(facts) {
  const list = element("dl", undefined, "facts");
  for (const [label, value] of factLines(facts)) {
    list.append(element("dt", label), element("dd", value));
  }
  return list;
}

async function showDetails(entry, item) {
  for (const selected of document.querySelectorAll(".name-row.selected")) {
    selected.classList.remove("selected");
  }
  item?.classList.add("selected");
  const pane = $("details");
  try {
    const [facts] = await engine.call("describe", { entries: [entry], rules: rules() });
    const readIt = element("button", "测算这个名字");
    readIt.type = "button";
    readIt.addEventListener("click", () => readInMain(entry));
    pane.replaceChildren(factsList(facts), readIt, starButton(entry, facts.surname + facts.givenName));
  } catch (error) {
    pane.replaceChildren(element("p", messageOf(error), "error"));
  }
}

function readInMain(entry) {
  $("surname").value = entry.surname;
  $("given").value = entry.given;
  $("gender").value = entry.gender === "女" ? "女" : "男";
  showView("read");
  readName();
  $("surname").focus();
}

// One 辈分字, as a person sees characters: a pair of UTF-16 units stays whole.
$("fixed").addEventListener("input", () => {
  const characters = Array.from($("fixed").value);
  if (characters.length > 1) $("fixed").value = characters[0];
});

$("suggest-form").addEventListener("input", scheduleRanking);
$("suggest-form").addEventListener("change", scheduleRanking);
$("suggest-form").addEventListener("submit", (event) => {
  event.preventDefault();
  rank();
});

// ---- the shortlist

function toggleKept(entry) {
  shortlist.toggle(entry);
  showStorageNote();
  showShortlistCount();
}

function showShortlistCount() {
  $("shortlist-count").textContent = String(shortlist.entries.length);
}

function checkedEntries() {
  return [...document.querySelectorAll("#shortlist input:checked")].map(
    (box) => shortlist.entries[Number(box.value)],
  );
}

function updateShortlistActions() {
  const checked = checkedEntries().length;
  $("compare").disabled = checked < 2 || checked > 4;
  $("export-csv").disabled = shortlist.entries.length === 0;
}

function showShortlist() {
  const list = $("shortlist");
  list.replaceChildren();
  shortlist.entries.forEach((entry, i) => {
    const full = entry.surname + entry.given;
    const item = element("li");
    item.dataset.name = full;
    const label = element("label");
    const box = element("input");
    box.type = "checkbox";
    box.value = String(i);
    box.addEventListener("change", updateShortlistActions);
    label.append(box, element("span", full, "name"), element("span", entry.gender, "gender"));
    const readIt = element("button", "测算");
    readIt.type = "button";
    readIt.addEventListener("click", () => readInMain(entry));
    const remove = element("button", "移出");
    remove.type = "button";
    remove.setAttribute("aria-label", `移出${full}`);
    remove.addEventListener("click", () => {
      shortlist.remove(entry);
      showStorageNote();
      showShortlistCount();
      showShortlist();
    });
    item.append(label, readIt, remove);
    list.append(item);
  });
  $("shortlist-empty").hidden = shortlist.entries.length > 0;
  $("comparison").hidden = true;
  updateShortlistActions();
}

async function describeAll(entries) {
  return engine.call("describe", { entries, rules: rules() });
}

$("compare").addEventListener("click", async () => {
  const box = $("comparison");
  try {
    const all = (await describeAll(checkedEntries())).map(factLines);
    const labels = [...new Set(all.flatMap((lines) => lines.map(([label]) => label)))];
    const table = element("table");
    for (const label of labels) {
      const row = element("tr");
      row.append(element("th", label));
      for (const lines of all) {
        row.append(element("td", lines.find(([l]) => l === label)?.[1] ?? ""));
      }
      table.append(row);
    }
    box.replaceChildren(table);
  } catch (error) {
    box.replaceChildren(element("p", messageOf(error), "error"));
  }
  box.hidden = false;
});

$("export-csv").addEventListener("click", async () => {
  try {
    const csv = namesCsv(await describeAll(shortlist.entries));
    const link = element("a");
    link.href = URL.createObjectURL(new Blob([csv], { type: "text/csv;charset=utf-8" }));
    link.download = "收藏的名字.csv";
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  } catch (error) {
    $("comparison").replaceChildren(element("p", messageOf(error), "error"));
    $("comparison").hidden = false;
  }
});

// ---- the address's fragment

function applyFragment() {
  const { view, fields } = parseFragment(location.hash);
  if (fields.rules === "standard" || fields.rules === "program") $("rules").value = fields.rules;
  if (view === "read") {
    $("surname").value = fields.s ?? "";
    $("given").value = fields.g ?? "";
    $("gender").value = fields.sex === "女" ? "女" : "男";
    showView("read");
    if (fields.s || fields.g) engine.ready.then(readName, () => {});
  } else if (view === "suggest") {
    $("suggest-surname").value = fields.s ?? "";
    $("length").value = fields.len === "1" ? "1" : "2";
    $("suggest-gender").value = fields.sex === "男" || fields.sex === "女" ? fields.sex : "不限";
    $("fixed").value = fields.fixed ?? "";
    $("position").value = fields.pos === "2" ? "2" : "1";
    $("exclude").value = fields.ex ?? "";
    $("filtered").checked = fields.all !== "1";
    $("classics-only").checked = fields.classics === "1";
    showView("suggest");
    engine.ready.then(rank, () => {});
  } else if (view === "shortlist") {
    showView("shortlist");
    showShortlist();
  }
}

$("rules").addEventListener("change", () => {
  if (!$("view-suggest").hidden) rank();
});

addEventListener("hashchange", applyFragment);
applyFragment();
showStorageNote();
showShortlistCount();

// Registered once the worker has fetched the module and the data, so that the service worker's
// copies come from the browser's cache instead of a second download.
if ("serviceWorker" in navigator) {
  engine.ready
    .catch(() => {})
    .then(() => navigator.serviceWorker.register("sw.js"))
    .catch(() => {
      // without it the page works as long as the network does
    });
}
