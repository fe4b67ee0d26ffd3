// The page's own texts, without a browser: the shortlist's storage and the share link (the CSV
// is the core's, tested there and against the window's columns in the browser).
import assert from "node:assert/strict";
import { it } from "node:test";
import { fragmentOf, parseFragment } from "../../../web/page/fragment.js";
import { Shortlist } from "../../../web/page/shortlist.js";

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
