// Lighthouse on the web edition as a phone sees it (its mobile defaults: a Moto G class screen,
// slow 4G and a CPU four times slower, simulated), driving the machine's Chromium against the
// built folder on a loopback server. Prints the four scores of each run and every audit that
// fell short in Accessibility, Best Practices and SEO.
// bench/lighthouse/package.json also pins two packages that one of Lighthouse's own asks for as
// "latest", so that npm ci installs the lock as it stands.
//   npm ci --prefix bench/lighthouse --no-audit --no-fund
//   node bench/web_lighthouse.mjs [RUNS]          (after cmake --build --preset web)
import { createRequire } from "node:module";
import { mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { distFolder } from "../tests/web/browser/browser.mjs";
import { serveFolder } from "../tests/web/browser/static_server.mjs";

const require = createRequire(new URL("lighthouse/package.json", import.meta.url));
const { default: lighthouse } = await import(require.resolve("lighthouse"));
const chromeLauncher = await import(require.resolve("chrome-launcher"));

const runs = Number(process.argv[2] ?? 3);
const kCategories = ["performance", "accessibility", "best-practices", "seo"];
const site = await serveFolder(distFolder);
const scores = Object.fromEntries(kCategories.map((c) => [c, []]));
const shortfalls = new Map();
let version = "";
try {
  for (let run = 0; run < runs; ++run) {
    const profile = mkdtempSync(path.join(os.tmpdir(), "wuge-lighthouse-"));
    const chrome = await chromeLauncher.launch({
      chromePath: process.env.WUGE_CHROMIUM ?? "/usr/bin/chromium",
      userDataDir: profile,
      chromeFlags: ["--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run"],
    });
    try {
      const { lhr } = await lighthouse(site.url, {
        port: chrome.port,
        output: "json",
        logLevel: "error",
        onlyCategories: kCategories,
      });
      version = lhr.lighthouseVersion;
      for (const category of kCategories) {
        scores[category].push(Math.round(lhr.categories[category].score * 100));
        if (category === "performance") continue;
        for (const { id, weight } of lhr.categories[category].auditRefs) {
          const audit = lhr.audits[id];
          if (weight > 0 && audit.score !== null && audit.score < 1) {
            shortfalls.set(`${category}: ${id} (${audit.title})`, audit.displayValue ?? "");
          }
        }
      }
      const metric = (id) => lhr.audits[id]?.displayValue ?? "?";
      console.log(`run ${run + 1}: FCP ${metric("first-contentful-paint")}, LCP ${metric("largest-contentful-paint")}, ` +
        `TBT ${metric("total-blocking-time")}, CLS ${metric("cumulative-layout-shift")}, ` +
        `bytes ${metric("total-byte-weight")}`);
    } finally {
      await chrome.kill();
      rmSync(profile, { recursive: true, force: true });
    }
  }
} finally {
  site.server.close();
}
console.log(`Lighthouse ${version} mobile, ${runs} runs`);
for (const category of kCategories) console.log(`  ${category}: ${scores[category].join(", ")}`);
for (const [audit, value] of shortfalls) console.log(`  short: ${audit} ${value}`);
