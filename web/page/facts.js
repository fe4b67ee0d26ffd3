// What the page tells of one name beyond the list: the detail pane, the comparison and the CSV
// export, with the labels and columns that the desktop window uses.

export const kGrids = [
  ["heaven", "天格"],
  ["person", "人格"],
  ["earth", "地格"],
  ["outer", "外格"],
  ["total", "总格"],
];

function charactersOf(text) {
  return Array.from(text);
}

export function sourceText(source) {
  return `《${source.title}》${source.author}（${source.collection}）：${source.line}`;
}

// Each count after its characters, with the form counted where it is another: 龙 16（按龍计）
function strokesText(facts) {
  return facts.strokes
    .map((s) => `${s.characters} ${s.count}${s.countedForm ? `（按${s.countedForm}计）` : ""}`)
    .join("，");
}

// Each known meaning after its character: 小：…；龙：…
function meaningsText(facts) {
  const given = charactersOf(facts.givenName);
  return facts.meanings
    .map((meaning, i) => (!meaning ? "" : given[i] ? `${given[i]}：${meaning}` : meaning))
    .filter(Boolean)
    .join("；");
}

function sancaiText(facts) {
  return [facts.sancaiKey, facts.sancaiVerdict].filter(Boolean).join("　");
}

// Label and value pairs, in the window's order; lines without a value are left out.
export function factLines(facts) {
  const lines = [["姓名", facts.surname + facts.givenName], ["拼音", facts.pinyin]];
  if (facts.gender) lines.push(["性别", facts.gender]);
  lines.push(["得分", String(facts.score)]);
  for (const [key, label] of kGrids) {
    lines.push([label, `${facts.grids[key]}　${facts.verdicts[key]}`]);
  }
  lines.push(["三才", sancaiText(facts)], ["笔画", strokesText(facts)]);
  const meanings = meaningsText(facts);
  if (meanings) lines.push(["寓意", meanings]);
  if (facts.source) lines.push(["出处", sourceText(facts.source)]);
  return lines;
}

export const kCsvHeader = [
  "姓名", "姓", "名", "性别", "拼音", "得分",
  "天格", "天格吉凶", "人格", "人格吉凶", "地格", "地格吉凶",
  "外格", "外格吉凶", "总格", "总格吉凶", "三才", "三才吉凶",
  "笔画", "寓意", "出处",
];

function csvField(text) {
  return /[,"\r\n]/.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
}

function csvRow(facts) {
  const lines = new Map(factLines(facts));
  const row = [facts.surname + facts.givenName, facts.surname, facts.givenName, facts.gender,
    facts.pinyin, String(facts.score)];
  for (const [key] of kGrids) row.push(String(facts.grids[key]), facts.verdicts[key]);
  row.push(facts.sancaiKey, facts.sancaiVerdict, lines.get("笔画") ?? "",
    lines.get("寓意") ?? "", lines.get("出处") ?? "");
  return row;
}

// The whole file as the window writes it: a byte order mark, CR LF after every row.
export function namesCsv(factsList) {
  const rows = [kCsvHeader, ...factsList.map(csvRow)];
  return "\uFEFF" + rows.map((row) => row.map(csvField).join(",") + "\r\n").join("");
}
