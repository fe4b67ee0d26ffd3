// Starts the machine's Chromium (never a downloaded one) with a throwaway profile, and the built
// folder on a loopback server, for the tests and the figures.
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serveFolder } from "./static_server.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
export const repository = path.resolve(here, "../../..");

// The built web folder: WUGE_WEB_DIST, or where the web preset writes it.
export const distFolder = path.resolve(
  process.env.WUGE_WEB_DIST ?? path.join(repository, "build-web/web/dist"),
);

// The native command-line program, to check the page against, when it has been built.
export const cliProgram = process.env.WUGE_CLI ?? path.join(repository, "build/bin/wuge-cli");

const kChromiumFlags = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--no-first-run",
];

export async function startBrowser(folder = distFolder, contextOptions = {}) {
  const site = await serveFolder(folder);
  const profile = mkdtempSync(path.join(os.tmpdir(), "wuge-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.WUGE_CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: kChromiumFlags,
    acceptDownloads: true,
    ...contextOptions,
  });
  return {
    site,
    context,
    async close() {
      await context.close();
      await site.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A page that records what would be a fault: a script error, a console error, or a request
// that leaves the page's own folder.
export async function watchedPage(context, site) {
  const page = context.pages()[0] ?? (await context.newPage());
  const faults = [];
  page.on("pageerror", (error) => faults.push(`page error: ${error.message}`));
  page.on("console", (message) => {
    if (message.type() === "error") faults.push(`console error: ${message.text()}`);
  });
  context.on("request", (request) => {
    const url = request.url();
    if (!url.startsWith(site.url) && !url.startsWith("blob:") && !url.startsWith("data:")) {
      faults.push(`request outside the folder: ${url}`);
    }
  });
  return { page, faults };
}

// The command-line program's own data file, built with the page's from the same sources.
const cliData = () => path.join(path.dirname(cliProgram), "wugeshu.dat");

// The command-line program's JSON for the same data, or null when it has not been built.
export function cliJson(args) {
  if (!existsSync(cliProgram)) return null;
  const output = execFileSync(cliProgram, ["--db", cliData(), "--json", ...args], {
    encoding: "utf8",
  });
  // A reading prints one indented object; suggestions print one object a line.
  try {
    return [JSON.parse(output)];
  } catch {
    return output.trim().split("\n").map((line) => JSON.parse(line));
  }
}

// The command-line program's message for a reading that fails, or null without the program.
export function cliFailure(surname, given) {
  if (!existsSync(cliProgram)) return null;
  try {
    execFileSync(cliProgram, ["--db", cliData(), surname, given], {
      encoding: "utf8",
      stdio: ["ignore", "pipe", "pipe"],
    });
  } catch (error) {
    return error.stderr.trim();
  }
  throw new Error(`wuge-cli read ${surname} ${given} without a failure`);
}
