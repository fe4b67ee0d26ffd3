// The page's own texts, without a browser: the shortlist's storage, the CSV and the share link.
import assert from "node:assert/strict";
import { it } from "node:test";
import { namesCsv } from "../../../web/page/facts.js";
import { fragmentOf, parseFragment } from "../../../web/page/fragment.js";
import { Shortlist } from "../../../web/page/shortlist.js";

const facts = {
  surname: "欧阳",
  givenName: "子衿",
  gender: "女",
  pinyin: "ou yang zi jin",
  score: 88,
  grids: { heaven: 24, person: 18, earth: 13, outer: 19, total: 37 },
  verdicts: { heaven: "大吉", person: "吉", earth: "大吉", outer: "凶", total: "吉" },
  sancaiKey: "火金火",
  sancaiVerdict: "凶",
  strokes: [
    { characters: "欧阳", count: 32, countedForm: "歐陽" },
    { characters: "子", count: 3, countedForm: "" },
    { characters: "衿", count: 10, countedForm: "" },
  ],
  meanings: ['有"子"的, 意思', ""],
  source: { collection: "诗经", title: "子衿", author: "", line: "青青子衿，悠悠我心。" },
};

it("writes the CSV as the window does: BOM, CR LF, quotes only where a field needs them", () => {
  const lines = namesCsv([facts]).split("\r\n");
  assert.ok(lines[0].startsWith("\uFEFF姓名,姓,名,性别,"));
  assert.equal(lines[2], "");
  assert.equal(
    lines[1],
    '欧阳子衿,欧阳,子衿,女,ou yang zi jin,88,24,大吉,18,吉,13,大吉,19,凶,37,吉,火金火,凶,' +
      '欧阳 32（按歐陽计），子 3，衿 10,"子：有""子""的, 意思",《子衿》（诗经）：青青子衿，悠悠我心。',
  );
});

it("carries the shown name in the fragment and reads it back", () => {
  const fragment = fragmentOf("read", { s: "欧阳", g: "明 华&x=1", sex: "女", rules: "" });
  assert.deepEqual(parseFragment(fragment), { view: "read", fields: { s: "欧阳", g: "明 华&x=1", sex: "女" } });
  assert.deepEqual(parseFragment("#suggest"), { view: "suggest", fields: {} });
  assert.deepEqual(parseFragment("#read?s=%E0%A4"), { view: "read", fields: { s: "\uFFFD" } });
});

class MemoryStorage {
  constructor(items = {}) { this.items = { ...items }; }
  getItem(key) { return this.items[key] ?? null; }
  setItem(key, value) { this.items[key] = String(value); }
}

class FullStorage extends MemoryStorage {
  setItem() { throw new DOMException("full", "QuotaExceededError"); }
}

it("keeps names in storage, and only for the visit when the storage refuses", () => {
  const entry = { surname: "李", given: "明", gender: "男" };
  const storage = new MemoryStorage();
  assert.equal(new Shortlist(storage).toggle(entry), true);
  assert.deepEqual(new Shortlist(storage).entries, [entry]);

  const full = new Shortlist(new FullStorage());
  full.toggle(entry);
  assert.deepEqual([full.kept, full.entries], [false, [entry]]);
  assert.equal(new Shortlist(null).kept, false);
});

it("sets a damaged shortlist aside and keeps what can be read", () => {
  const entry = { surname: "李", given: "明", gender: "男" };
  for (const text of ["{not json", JSON.stringify([entry, { surname: 3 }])]) {
    const storage = new MemoryStorage({ "wuge.shortlist": text });
    const shortlist = new Shortlist(storage);
    assert.equal(shortlist.damaged, true);
    assert.equal(storage.getItem(shortlist.damagedKey), text);
    assert.equal(storage.getItem("wuge.shortlist"), JSON.stringify(shortlist.entries));
  }
});
