// The grids as the page labels them, in the window's order. A name's facts, their lines and the
// CSV export come from the core.

export const kGrids = [
  ["heaven", "天格"],
  ["person", "人格"],
  ["earth", "地格"],
  ["outer", "外格"],
  ["total", "总格"],
];
