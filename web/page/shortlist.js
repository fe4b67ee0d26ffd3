// The names kept (收藏), in the browser's storage when it lets us, otherwise for this visit only.
const kKey = "wuge.shortlist";

function sameName(a, b) {
  return a.surname === b.surname && a.given === b.given && a.gender === b.gender;
}

// One key a name: a list of thousands is asked about at every row drawn.
const keyOf = (e) => JSON.stringify([e.surname, e.given, e.gender]);

export class Shortlist {
  constructor(storage) {
    this.storage = storage;
    this.entries = [];
    this.kept = true; // false once the storage has refused a write
    this.damaged = false;
    try {
      const text = storage?.getItem(kKey);
      const parsed = text ? JSON.parse(text) : [];
      this.entries = Array.isArray(parsed) ? parsed.filter(isEntry) : [];
      this.damaged = Array.isArray(parsed) ? this.entries.length !== parsed.length : true;
    } catch (error) {
      this.damaged = error instanceof SyntaxError;
      this.kept = this.damaged; // a storage that cannot even be read keeps nothing
    }
    if (this.damaged) this.setAside();
    if (!storage) this.kept = false;
    this.index();
  }

  index() {
    this.keys = new Set(this.entries.map(keyOf));
  }

  // Keeps the damaged text under a key of its own, as the window keeps a damaged file aside.
  setAside() {
    const stamp = new Date().toISOString().slice(0, 19).replace(/[-:]/g, "").replace("T", "-");
    this.damagedKey = `${kKey}.damaged-${stamp}`;
    try {
      this.storage.setItem(this.damagedKey, this.storage.getItem(kKey));
      this.storage.setItem(kKey, JSON.stringify(this.entries));
    } catch {
      this.damagedKey = "";
    }
  }

  has(entry) {
    return this.keys.has(keyOf(entry));
  }

  // Adds the name, or takes it out when it is there; says whether it is kept now.
  toggle(entry) {
    const had = this.has(entry);
    this.entries = had ? this.entries.filter((e) => !sameName(e, entry)) : [...this.entries, entry];
    this.index();
    this.save();
    return !had;
  }

  // Takes the name out; gives its place, for restore().
  remove(entry) {
    const at = this.entries.findIndex((e) => sameName(e, entry));
    this.entries = this.entries.filter((e) => !sameName(e, entry));
    this.index();
    this.save();
    return at;
  }

  // Puts a name taken out back in its place (an undo), unless it was kept again meanwhile.
  restore(entry, at) {
    if (this.has(entry)) return;
    this.entries = [...this.entries.slice(0, at), entry, ...this.entries.slice(at)];
    this.index();
    this.save();
  }

  save() {
    try {
      this.storage.setItem(kKey, JSON.stringify(this.entries));
      this.kept = true;
    } catch {
      this.kept = false;
    }
  }
}

function isEntry(e) {
  return e && typeof e.surname === "string" && typeof e.given === "string" &&
    typeof e.gender === "string";
}

// The storage, or null when the browser refuses it (some private modes throw on access).
export function browserStorage() {
  try {
    const storage = globalThis.localStorage;
    const probe = "wuge.probe";
    storage.setItem(probe, "1");
    storage.removeItem(probe);
    return storage;
  } catch {
    return null;
  }
}
