// The plain-words line under a failed reading, against a reading that answers from a table.
import assert from "node:assert/strict";
import { it } from "node:test";
import { failedReadingHint, quoted, suggestionProblem } from "../../../web/page/hint.js";

const kEmptyCount = "'' is not a valid integer value.";

// Strokes by key; a key not in the table has none, "x" is a count that is no number.
const strokes = { 李: "7", 明: "8", 欧阳: "23", 欧: "8", 阳: "12", 坏: "x", 一: "1" };

function read(surname, given) {
  for (const text of [surname, given]) {
    for (const c of text) {
      if (c.codePointAt(0) > 0xffff || /[\uac00-\ud7af]/.test(c)) {
        throw new Error(`字符 U+${c.codePointAt(0).toString(16).toUpperCase()} 没有 GBK 编码，无法使用.`);
      }
    }
  }
  const count = strokes[surname];
  if (count === undefined) throw new Error(kEmptyCount);
  if (count === "x") throw new Error("'x' is not a valid integer value.");
  return {};
}

it("names what is wrong with the typed name or the data", () => {
  const cases = [
    ["", " ", "program", "请输入姓和名字。"],
    ["\t", "明", "program", "请输入姓。"],
    ["李", "\n", "program", "请输入名字。"],
    ["李", "明", "program", ""],
    ["欧阳", "明", "program", ""],
    ["欧阳", "明", "standard", ""],
    ["李", "明😀", "program", "名“明😀”中的“😀”不在本程序的字库里，请换一个字。"],
    ["한李", "明", "standard", "姓“한李”中的“한”不在本程序的字库里，请换一个字。"],
    ["司马", "明", "program", "姓“司马”中有参考数据里没有的字，请换用常用汉字。"],
    ["李", "明鑫", "program", "名“明鑫”中有参考数据里没有的字，请换用常用汉字。"],
    ["李", "明明鑫", "program", ""], // a reading counts two characters of a given name
    ["坏", "明", "program", "参考数据里“坏”的笔画数有误，请换用完好的 wugeshu.dat。"],
  ];
  for (const [surname, given, rules, hint] of cases) {
    assert.equal(failedReadingHint(read, surname, given, rules), hint, `${surname} ${given} ${rules}`);
  }
});

it("says nothing when the data cannot be asked", () => {
  const broken = () => {
    throw new Error("file is not a database.");
  };
  assert.equal(failedReadingHint(broken, "李", "明", "program"), "");
});

it("cuts a long quoted name after eight characters, pairs counted as one", () => {
  assert.equal(quoted("😀".repeat(9)), `“${"😀".repeat(8)}…”`);
  assert.equal(quoted("12345678"), "“12345678”");
});

it("says why 起名 cannot rank names for the fields, as the window does", () => {
  const cases = [
    [{ surname: " ", fixed: "", exclude: "" }, "请填写姓。"],
    [{ surname: "李", fixed: "", exclude: "" }, ""],
    [{ surname: "李😀", fixed: "", exclude: "" }, "姓中的“😀”不在本程序的字库里，请换一个字。"],
    [{ surname: "李", fixed: "한", exclude: "" }, "辈分字中的“한”不在本程序的字库里，请换一个字。"],
    [{ surname: "李", fixed: "", exclude: "美丽😀" }, "不用的字中的“😀”不在本程序的字库里，请换一个字。"],
    [{ surname: "李", fixed: "a", exclude: "" }, "辈分字须是一个汉字。"],
    [{ surname: "李", fixed: " 明 ", exclude: "" }, ""],
    [{ surname: "李", fixed: "鑫", exclude: "" }, "辈分字“鑫”不在参考数据中"],
  ];
  for (const [fields, problem] of cases) {
    assert.equal(suggestionProblem(read, fields), problem, JSON.stringify(fields));
  }
});
