// The page: the reading, 起名, the shortlist and the share link. Every text that came from a
// user or the data is set with textContent, never as markup.
import { Engine } from "./engine.js";
import { kGrids } from "./facts.js";
import { fragmentOf, parseFragment } from "./fragment.js";
import { Shortlist, browserStorage } from "./shortlist.js";

const $ = (id) => document.getElementById(id);
const kListed = 100;
const kTypingPause = 120; // ms without typing before the list is ranked again

const storage = browserStorage();
const shortlist = new Shortlist(storage);
// The module's dataFileName, the core beside it and the module's namingDataFileName. A page
// opened on 起名 starts on the whole core with 起名's data at once: the reading's core would be
// bytes it never uses.
const opensOnNaming = parseFragment(location.hash).view === "suggest";
const engine = new Engine(new URL("worker.js", import.meta.url), "wugeshu-reading.sqlite",
  opensOnNaming ? "wuge-full.wasm" : "wuge.wasm", "wugeshu-naming.sqlite", { whole: opensOnNaming });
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
    // One stop for the tab list; the arrow keys move within it.
    $(`tab-${view}`).tabIndex = view === name ? 0 : -1;
  }
}

function openView(view) {
  showView(view);
  if (view === "shortlist") {
    showShortlist();
    setFragment("#shortlist"); // a reload or a shared link opens on it again
  }
}

// The tab pattern: the arrow keys, Home and End choose a tab and move there.
$("tab-read").parentElement.addEventListener("keydown", (event) => {
  const at = kViews.findIndex((view) => $(`tab-${view}`) === document.activeElement);
  if (at < 0) return;
  const moves = { ArrowRight: at + 1, ArrowLeft: at - 1, Home: 0, End: kViews.length - 1 };
  if (!(event.key in moves)) return;
  event.preventDefault();
  const view = kViews[(moves[event.key] + kViews.length) % kViews.length];
  openView(view);
  $(`tab-${view}`).focus();
});

for (const view of kViews) {
  $(`tab-${view}`).addEventListener("click", () => openView(view));
}

$("about").addEventListener("click", () => $("about-box").showModal());

// Past a hundred names in one keystroke.
$("skip-names").addEventListener("click", () => $("names-end").focus());

// ---- start

function showLoadFailure(message) {
  loadFailure = message;
  document.body.dataset.state = "failed";
  $("read").disabled = true; // nothing can be read: the message above says why
  $("status").hidden = true;
  $("load-failure").hidden = false;
  $("load-failure").textContent = message;
}

// What the page still waits for, said while it loads; a name asked for meanwhile is read as
// soon as the data is in.
const waitingFor = { core: true, data: true };
let nameWaiting = false;
function showLoading() {
  const what = waitingFor.data && waitingFor.core ? "参考数据和计算程序"
    : waitingFor.data ? "参考数据" : waitingFor.core ? "计算程序" : null;
  const line = what ? `正在下载${what}…` : "正在打开参考数据…";
  $("status").textContent = nameWaiting ? `${line}载入后马上测算这个名字。` : line;
}
for (const part of ["core", "data"]) {
  engine.arrived[part].then(() => {
    waitingFor[part] = false;
    showLoading();
  });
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

// The score's own text, as the window shows it; the note of the rules beside it.
function setScore(text, rulesName) {
  $("score").textContent = text;
  $("rules-note").hidden = rulesName !== "standard";
}

// What the panels and the report show before any reading, to return to when one fails.
const kEmptyReading = {
  caption: $("name-caption").textContent,
  score: $("score").textContent,
  verdicts: Object.fromEntries(kGrids.map(([key]) => [key, $(`verdict-${key}`).textContent])),
  report: $("report").textContent,
};

// The reading uses the first two characters of a longer given name; the page says so.
function showLengthNote(given) {
  const characters = [...given.trim()];
  $("read-note").hidden = characters.length <= 2;
  $("read-note").textContent = `名只按前两个字“${characters.slice(0, 2).join("")}”测算，后面的字不计入。`;
}

function showReading(reading, surname, given, rulesName) {
  $("name-caption").textContent = surname + given;
  for (const [key, label] of kGrids) {
    $(`verdict-${key}`).textContent = `${label}：(${reading.verdicts[key]})`;
  }
  setScore(`得分：(${reading.score})`, rulesName);
  $("report").textContent = reading.report;
  showLengthNote(given);
}

// A failed reading leaves nothing of the one before it, and nothing to keep or share.
function clearReading() {
  lastRead = null;
  $("name-caption").textContent = kEmptyReading.caption;
  for (const [key] of kGrids) $(`verdict-${key}`).textContent = kEmptyReading.verdicts[key];
  setScore(kEmptyReading.score, "program");
  $("report").textContent = kEmptyReading.report;
  $("read-note").hidden = true;
  for (const id of ["keep-read", "share-read"]) $(id).disabled = true;
  $("keep-read").textContent = "收藏这个名字";
  $("summary-link").hidden = true;
}

// The plain-words line first, for a parent; the exact message after it. Where the window has
// no plain words for a failure, the page says at least that the name could not be read.
function showReadError(message, hint) {
  clearReading();
  $("read-error").hidden = false;
  $("read-error-message").textContent = message;
  $("read-error-hint").textContent = hint || "这个名字没能测算，原因如下：";
}

async function readName() {
  const surname = $("surname").value;
  const given = $("given").value;
  const gender = $("gender").value;
  $("read-error").hidden = true;
  if (document.body.dataset.state !== "ready") {
    nameWaiting = true;
    showLoading();
  }
  try {
    await engine.ready; // a name typed while the data loads is read once it is there
  } catch {
    showReadError(loadFailure, "");
    return;
  }
  const args = { surname, given, rules: rules() };
  try {
    const reading = await engine.call("read", args);
    showReading(reading, surname, given, args.rules);
    // The keyboard closes, so the reading is seen whole.
    if (document.activeElement instanceof HTMLInputElement) document.activeElement.blur();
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

// Each choice of 起名, once: its control (and the property that holds it), its key in the share
// link's fragment, the request's value from the control's (`request`, given the choices before
// it), the fragment's from the request's (`link`, "" for none), the control's from the
// fragment's (`fromLink`), whether it is kept between visits, and the lifts of an empty list
// that give it up, with their button's words and the control's value once lifted.
const kSuggestChoices = [
  { choice: "surname", control: "suggest-surname", key: "s" },
  { choice: "length", control: "length", key: "len", kept: true, request: Number },
  { choice: "gender", control: "suggest-gender", key: "sex", kept: true,
    request: (value) => (value === "不限" ? "" : value),
    lift: { keys: ["anyGender"], text: "性别改为不限", to: () => "不限" } },
  { choice: "fixed", control: "fixed", key: "fixed",
    lift: { keys: ["noFixed"], text: "不用辈分字", to: () => "" } },
  // a place only means something for a 辈分字 in a two-character name
  { choice: "position", control: "position", key: "pos", kept: true,
    request: (value, { fixed, length }) => (fixed.trim() && length === 2 ? Number(value) : undefined),
    lift: { keys: ["otherPlace"], text: "辈分字改放另一个位置", to: (value) => (value === "1" ? "2" : "1") } },
  { choice: "exclude", control: "exclude", key: "ex", kept: true,
    lift: { keys: ["noExclusions"], text: "清空不用的字", to: () => "" } },
  // One box for the grids and the tones, as the command line's --unfiltered.
  { choice: "unfiltered", control: "filtered", property: "checked", key: "all", kept: true,
    request: (checked) => !checked, link: (on) => (on ? 1 : ""), fromLink: (value) => value !== "1",
    lift: { keys: ["anyGrids", "anyTones"], text: "不限吉凶和声调", to: () => false } },
  { choice: "classics", control: "classics-only", property: "checked", key: "classics", kept: true,
    request: Boolean, link: (on) => (on ? 1 : ""), fromLink: (value) => value === "1",
    lift: { keys: ["anySource"], text: "也看没有出处的名字", to: () => false } },
  { choice: "rules", control: "rules", key: "rules", kept: true,
    link: (value) => (value === "program" ? "" : value) },
  // The birth is the visit's alone, as in the window: never kept.
  { choice: "born", control: "born", key: "born" },
  { choice: "hour", control: "birth-hour", key: "hour" },
];

const propertyOf = (entry) => entry.property ?? "value";

function suggestChoices() {
  const choices = {};
  for (const entry of kSuggestChoices) {
    const value = $(entry.control)[propertyOf(entry)];
    choices[entry.choice] = entry.request ? entry.request(value, choices) : value;
  }
  // A date the date field could not hold, from a link, stands until another is picked.
  if (!choices.born && linkedBirth) choices.born = linkedBirth;
  return choices;
}

function suggestFragment(choices) {
  return fragmentOf("suggest", Object.fromEntries(kSuggestChoices.map((entry) => {
    const value = choices[entry.choice];
    return [entry.key, entry.link ? entry.link(value) : value];
  })));
}

// Sets a control to a value it can hold: a list only to one of its own, else to its default.
function setControl(entry, value) {
  const control = $(entry.control);
  if (propertyOf(entry) === "checked") {
    control.checked = Boolean(value);
  } else if (control.tagName === "SELECT") {
    const options = [...control.options];
    control.value = (options.find((o) => o.value === value) ?? options.find((o) => o.defaultSelected) ??
      options[0]).value;
  } else {
    control.value = value;
  }
}

// Each choice from the fragment's fields; those it lacks take their defaults.
function applySuggestFragment(fields) {
  linkedBirth = "";
  for (const entry of kSuggestChoices) {
    const field = fields[entry.key] ?? "";
    setControl(entry, entry.fromLink ? entry.fromLink(field) : field);
  }
  // A date field holds real dates only; another date is shown as the plain line that says why.
  if (fields.born && $("born").value !== fields.born) linkedBirth = fields.born;
}

// The choices of the list on screen. A field that loses the focus fires "change" without any
// new choice (the first tap on a name after typing): the list, its highlight and the details
// under a row then stay as they are.
let shownChoices = "";

function scheduleRanking() {
  clearTimeout(rankTimer);
  if (JSON.stringify(suggestChoices()) === shownChoices) return;
  rankTimer = setTimeout(rank, kTypingPause);
}

function applyLift(entry) {
  const control = $(entry.control);
  control[propertyOf(entry)] = entry.lift.to(control[propertyOf(entry)]);
  rank();
}

// One button for each choice whose lifting gives names, in the order the core gives the lifts.
async function showLifts(choices, ranking) {
  const box = $("lifts");
  const lifts = await engine.call("lifts", choices);
  if (ranking !== rankings) return;
  const entries = [...new Set(lifts.map(({ lift }) =>
    kSuggestChoices.find((entry) => entry.lift?.keys.includes(lift))).filter(Boolean))];
  box.replaceChildren(
    element("p", entries.length
      ? "没有名字同时满足所有条件。放宽下面任一项就有名字："
      : "没有名字同时满足所有条件，只放宽一项也不够，请多放宽几项。"),
  );
  for (const entry of entries) {
    const button = element("button", entry.lift.text);
    button.type = "button";
    button.addEventListener("click", () => applyLift(entry));
    box.append(button);
  }
  box.hidden = false;
}

// ---- the birth chart

// A date from a link that the date field cannot hold (2026-02-30, say).
let linkedBirth = "";
$("born").addEventListener("input", () => {
  linkedBirth = "";
});

// The birth as the chart takes it: the date, with the 时辰 at its middle hour in standard time,
// as the window's panel asks it.
function birthOf(choices) {
  if (!choices.born) return null;
  const born = choices.hour === "" ? choices.born : `${choices.born}T${choices.hour.padStart(2, "0")}:00`;
  return { born, options: { standardTime: choices.hour !== "" } };
}

function showChart(chart) {
  const [stems, branches] = $("pillars").tBodies[0].rows;
  for (const row of [stems, branches]) {
    while (row.cells.length > 1) row.deleteCell(1);
  }
  for (const pillar of ["year", "month", "day", "hour"]) {
    const characters = [...(chart.pillars[pillar] ?? "")];
    const elements = [...(chart.pillarElements[pillar] ?? "")];
    stems.append(element("td", characters.length ? characters[0] + elements[0] : "不详"));
    branches.append(element("td", characters.length ? characters[1] + elements[1] : "不详"));
  }
  $("chart-counts").textContent = "五行：" +
    Object.entries(chart.elements).map(([name, count]) => `${name} ${count}`).join("　");
  $("chart-favourable").textContent = `日主：${chart.dayMaster}${chart.dayMasterElement}，` +
    `${chart.strength === "strong" ? "身强" : "身弱"}　喜用神：${chart.favourable.join("")}`;
  $("chart-notes").replaceChildren(...chart.notes.map((note) => element("p", note)));
  $("birth-chart").hidden = false;
}

// The last birth asked, with its chart's promise, and the birth on show: a new surname or any
// other choice neither asks the worker again nor redraws the chart.
let askedBirth = { key: "", chart: null };
let shownBirth = "";

// The chart of the birth among the choices, shown; its favourable elements, or "" without one.
// A birth that gives no chart is a plain line, and the list is ranked without it.
async function chartElements(choices, ranking) {
  const birth = birthOf(choices);
  const key = birth ? JSON.stringify(birth) : "";
  if (key !== shownBirth) {
    $("birth-error").hidden = true;
    shownBirth = "";
  }
  if (!birth) {
    $("birth-chart").hidden = true;
    return "";
  }
  if (askedBirth.key !== key) askedBirth = { key, chart: engine.call("birthChart", birth) };
  const asked = askedBirth.chart;
  const show = () => ranking === rankings && shownBirth !== key;
  try {
    const chart = await asked;
    if (show()) {
      showChart(chart);
      shownBirth = key;
    }
    return chart.favourable.join("");
  } catch (error) {
    if (show()) {
      $("birth-chart").hidden = true;
      $("birth-error").textContent = messageOf(error);
      $("birth-error").hidden = false;
      shownBirth = key;
    }
    return "";
  }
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
  const elements = await chartElements(choices, ranking);
  if (ranking !== rankings) return;
  const request = { ...choices, elements };
  try {
    const found = await engine.call("suggest", { ...request, top: kListed }, { latest: true });
    if (found === Engine.superseded) return;
    showRows(found, choices);
    shownChoices = JSON.stringify(choices);
    $("suggest-count").textContent = found.length === kListed
      ? `列出最好的 ${kListed} 个名字`
      : `共 ${found.length} 个名字`;
    if (!found.length) await showLifts(request, ranking);
  } catch (error) {
    showRows([], choices);
    shownChoices = "";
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

// On a narrow screen a tapped name's details open under its row, where the thumb is; on a wide
// one they stay in the column beside the list. Before the rows are drawn again they go home.
const detailsHome = $("details").parentElement;
const wideScreen = matchMedia("(min-width: 52rem)");
function placeDetails(item) {
  const pane = $("details");
  if (item && !wideScreen.matches) {
    item.append(pane);
    pane.scrollIntoView({ block: "nearest" });
  } else if (pane.parentElement !== detailsHome) {
    detailsHome.append(pane);
  }
}

function showRows(found, choices) {
  const list = $("suggestions");
  placeDetails(null);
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
    // Ranked for a birth chart: each given character's element, ? where none is placed.
    if (row.elements) {
      const given = [...entry.given];
      item.append(element("span",
        "五行 " + row.elements.map((e, i) => (given[i] ?? "") + (e || "?")).join(" "), "elements"));
    }
    list.append(item);
  }
}

function factsList(lines) {
  const list = element("dl", undefined, "facts");
  for (const [label, value] of lines) {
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
    const [facts] = await engine.call("factLines", { entries: [entry], rules: rules() });
    if (facts.failed) throw new Error(facts.failed);
    const readIt = element("button", "测算这个名字");
    readIt.type = "button";
    readIt.addEventListener("click", () => readInMain(entry));
    pane.replaceChildren(factsList(facts.lines), readIt, starButton(entry, entry.surname + entry.given));
  } catch (error) {
    pane.replaceChildren(element("p", messageOf(error), "error"));
  }
  if (item?.isConnected) placeDetails(item);
}

function readInMain(entry) {
  $("surname").value = entry.surname;
  $("given").value = entry.given;
  $("gender").value = entry.gender === "女" ? "女" : "男";
  showView("read");
  readName();
  $("surname").focus();
}

// While a pinyin input method composes, the field holds letters the visitor has not chosen
// characters for yet: nothing is ranked (or cut) until the composition ends.
let composing = false;
$("suggest-form").addEventListener("compositionstart", () => {
  composing = true;
  clearTimeout(rankTimer);
});
$("suggest-form").addEventListener("compositionend", (event) => {
  composing = false;
  if (event.target === $("fixed")) keepOneFixed();
  scheduleRanking();
});

// One 辈分字, as a person sees characters: a pair of UTF-16 units stays whole.
function keepOneFixed() {
  const characters = Array.from($("fixed").value);
  if (characters.length > 1) $("fixed").value = characters[0];
}
$("fixed").addEventListener("input", (event) => {
  if (!composing && !event.isComposing) keepOneFixed();
});

$("suggest-form").addEventListener("input", (event) => {
  if (!composing && !event.isComposing) scheduleRanking();
});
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

// Rows are drawn a page at a time: a list of thousands would take seconds to draw whole.
const kShortlistPage = 200;
let shortlistShown = kShortlistPage;

$("shortlist-more").addEventListener("click", () => {
  shortlistShown += kShortlistPage;
  showShortlist();
});

// 移出 can be taken back until the next 移出.
function offerUndo(entry, at) {
  const bar = $("undo-remove");
  bar.querySelector("span").textContent = `已移出“${entry.surname}${entry.given}”。`;
  bar.querySelector("button").onclick = () => {
    shortlist.restore(entry, at);
    bar.hidden = true;
    showStorageNote();
    showShortlistCount();
    showShortlist();
  };
  bar.hidden = false;
  bar.querySelector("button").focus();
}

function showShortlist() {
  const list = $("shortlist");
  const rows = document.createDocumentFragment();
  shortlist.entries.slice(0, shortlistShown).forEach((entry, i) => {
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
      const at = shortlist.remove(entry);
      showStorageNote();
      showShortlistCount();
      showShortlist();
      offerUndo(entry, at);
    });
    item.append(label, readIt, remove);
    rows.append(item);
  });
  list.replaceChildren(rows);
  const more = shortlist.entries.length - shortlistShown;
  $("shortlist-more").hidden = more <= 0;
  $("shortlist-more").textContent = `再显示 ${Math.min(more, kShortlistPage)} 个（还有 ${more} 个）`;
  $("shortlist-empty").hidden = shortlist.entries.length > 0;
  $("comparison").hidden = true;
  updateShortlistActions();
}

// The fact lines of the entries that can be read, with those entries; of the others, a note
// in plain words naming them.
async function describeAll(entries) {
  const all = await engine.call("factLines", { entries, rules: rules() });
  const skipped = entries.filter((_, i) => all[i].failed);
  const note = skipped.length === 0 ? "" :
    `有 ${skipped.length} 个收藏的名字读不出，已略过：` +
    skipped.slice(0, 5).map((e) => `“${e.surname}${e.given}”`).join("、") +
    (skipped.length > 5 ? " 等" : "") + "。";
  $("shortlist-note").textContent = note;
  $("shortlist-note").hidden = !note;
  return {
    lines: all.filter((facts) => !facts.failed).map((facts) => facts.lines),
    entries: entries.filter((_, i) => !all[i].failed),
  };
}

$("compare").addEventListener("click", async () => {
  const box = $("comparison");
  try {
    const all = (await describeAll(checkedEntries())).lines;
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
    const { entries } = await describeAll(shortlist.entries);
    const csv = await engine.call("namesCsv", { entries, rules: rules() });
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
  // A link to a reading or a list carries its rules, the program's when it names none: it
  // shows what its sender saw, whatever rules this visitor keeps.
  if (view === "read" || view === "suggest") {
    $("rules").value = fields.rules === "standard" ? "standard" : "program";
  }
  if (view === "read") {
    $("surname").value = fields.s ?? "";
    $("given").value = fields.g ?? "";
    $("gender").value = fields.sex === "女" ? "女" : "男";
    showView("read");
    if (fields.s || fields.g) engine.ready.then(readName, () => {});
  } else if (view === "suggest") {
    applySuggestFragment(fields);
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

// The choices (the rules, 起名's options) are kept between visits; a link's own fields win.
const kChoicesKey = "wuge.choices";
const kKeptChoices = kSuggestChoices.filter((entry) => entry.kept);

function keepChoices() {
  const choices = Object.fromEntries(kKeptChoices.map((entry) => [entry.control, $(entry.control)[propertyOf(entry)]]));
  try {
    storage?.setItem(kChoicesKey, JSON.stringify(choices));
  } catch {
    // a full or refusing storage: the choices last for this visit
  }
}

function restoreChoices() {
  let kept = null;
  try {
    kept = JSON.parse(storage?.getItem(kChoicesKey) ?? "null");
  } catch {
    return; // damaged: the defaults stand
  }
  if (!kept || typeof kept !== "object") return;
  for (const entry of kKeptChoices) {
    const value = kept[entry.control];
    if (typeof value === (propertyOf(entry) === "checked" ? "boolean" : "string")) setControl(entry, value);
  }
}

restoreChoices();
for (const entry of kKeptChoices) $(entry.control).addEventListener("change", keepChoices);
$("exclude").addEventListener("input", keepChoices);

addEventListener("hashchange", applyFragment);
applyFragment();
showStorageNote();
showShortlistCount();

// A newer build, kept by its service worker while this one serves: offered, never forced, as a
// visitor may be in the middle of a list.
function offerUpdate(waiting) {
  $("update-note").hidden = false;
  $("update-now").onclick = () => {
    navigator.serviceWorker.addEventListener("controllerchange", () => location.reload());
    waiting.postMessage("take-over");
  };
}

function watchForUpdates(registration) {
  if (!navigator.serviceWorker.controller) return; // the first visit: nothing older is in charge
  if (registration.waiting) offerUpdate(registration.waiting);
  registration.addEventListener("updatefound", () => {
    const worker = registration.installing;
    worker?.addEventListener("statechange", () => {
      if (worker.state === "installed") offerUpdate(worker);
    });
  });
}

// Registered once the page has fetched the module and both data files, so that the service
// worker's copies come from the browser's cache instead of a second download.
if ("serviceWorker" in navigator) {
  engine.ready
    .catch(() => {})
    .then(() => engine.arrived.naming)
    .then(() => navigator.serviceWorker.register("sw.js"))
    .then(watchForUpdates)
    .catch(() => {
      // without it the page works as long as the network does
    });
}
