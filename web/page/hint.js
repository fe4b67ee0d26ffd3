// What the window says in plain words about typed text: beneath a failed reading's message, and
// instead of a list when 起名's fields cannot be used. `read(surname, given, rules)` is the
// module's reading; it is asked about single keys.

const kQuotedCharacters = 8;
const kEmptyCount = "'' is not a valid integer value.";
const kBadCount = /^'.*' is not a valid integer value\.$/s;
const kWithoutGbk = /^字符 U\+([0-9A-F]+) 没有 GBK 编码/;

// Leading and trailing characters with codes 0 to 32 are dropped, as the reading drops them.
export function trimmedAsRead(text) {
  let first = 0;
  let end = text.length;
  while (first < end && text.charCodeAt(first) <= 32) ++first;
  while (end > first && text.charCodeAt(end - 1) <= 32) --end;
  return text.slice(first, end);
}

// Characters as a person sees them: a surrogate pair is one character.
export function charactersOf(text) {
  return Array.from(text);
}

// A name in quotation marks, cut after a few characters so that a pasted page stays readable.
export function quoted(text) {
  const characters = charactersOf(text);
  const shown = characters.length > kQuotedCharacters
    ? characters.slice(0, kQuotedCharacters).join("") + "…"
    : text;
  return `“${shown}”`;
}

function messageOf(error) {
  return error instanceof Error ? error.message : String(error);
}

// A counted key that reads: a one-character given name after the key makes the smallest reading.
function probe(read, key) {
  try {
    read(key, "一", "program");
    return null;
  } catch (error) {
    return messageOf(error);
  }
}

function firstCharacterWithoutGbk(read, name) {
  const message = probe(read, name);
  const found = message && kWithoutGbk.exec(message);
  return found ? String.fromCodePoint(parseInt(found[1], 16)) : "";
}

function problemOf(read, field, name, whole) {
  const character = firstCharacterWithoutGbk(read, name);
  if (character) {
    return `${field}${quoted(name)}中的${quoted(character)}不在本程序的字库里，请换一个字。`;
  }
  for (const key of whole ? [name] : charactersOf(name).slice(0, 2)) {
    const message = probe(read, key);
    if (message === null) continue;
    if (message === kEmptyCount) {
      return `${field}${quoted(name)}中有参考数据里没有的字，请换用常用汉字。`;
    }
    if (kBadCount.test(message)) {
      return `参考数据里${quoted(key)}的笔画数有误，请换用完好的 wugeshu.dat。`;
    }
    throw new Error(message); // the data cannot be asked: the message says so itself
  }
  return null;
}

// The line, or "" when the name looks fine or the data cannot be asked.
export function failedReadingHint(read, surname, givenName, rules) {
  const s = trimmedAsRead(surname);
  const g = trimmedAsRead(givenName);
  if (!s || !g) {
    return !s && !g ? "请输入姓和名字。" : !s ? "请输入姓。" : "请输入名字。";
  }
  try {
    return problemOf(read, "姓", s, rules === "program") ?? problemOf(read, "名", g, false) ?? "";
  } catch {
    return "";
  }
}

// Why 起名 cannot rank names for these fields, as the window says it; "" when it can.
export function suggestionProblem(read, { surname, fixed, exclude }) {
  if (!surname.trim()) return "请填写姓。";
  for (const [label, text] of [["姓", surname], ["辈分字", fixed], ["不用的字", exclude]]) {
    const character = text ? firstCharacterWithoutGbk(read, text) : "";
    if (character) return `${label}中的${quoted(character)}不在本程序的字库里，请换一个字。`;
  }
  const character = trimmedAsRead(fixed);
  if (!character) return "";
  // one character of two bytes in GBK: any character that has a GBK form, beyond ASCII
  if (charactersOf(character).length !== 1 || character.codePointAt(0) < 0x80) {
    return "辈分字须是一个汉字。";
  }
  return probe(read, character) === kEmptyCount ? `辈分字${quoted(character)}不在参考数据中` : "";
}
