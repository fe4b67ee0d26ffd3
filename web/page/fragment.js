// The share link: the address's fragment (never sent to a server) carries what the page shows,
// e.g. #read?s=李&g=小龙&sex=男 or #suggest?s=李&len=2&sex=女.
export function fragmentOf(view, fields) {
  const params = new URLSearchParams();
  for (const [key, value] of Object.entries(fields)) {
    if (value !== "" && value !== undefined && value !== null) params.set(key, String(value));
  }
  const query = params.toString();
  return `#${view}${query ? "?" + query : ""}`;
}

export function parseFragment(hash) {
  const text = hash.startsWith("#") ? hash.slice(1) : hash;
  const mark = text.indexOf("?");
  const view = mark < 0 ? text : text.slice(0, mark);
  let fields = {};
  try {
    fields = Object.fromEntries(new URLSearchParams(mark < 0 ? "" : text.slice(mark + 1)));
  } catch {
    fields = {};
  }
  return { view, fields };
}
