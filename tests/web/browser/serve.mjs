// Serves a built web folder on 127.0.0.1 until stopped: node serve.mjs FOLDER [PORT]
import { existsSync } from "node:fs";
import path from "node:path";
import { serveFolder } from "./static_server.mjs";

const [folder, port = "8080"] = process.argv.slice(2);
if (!folder || !existsSync(path.join(folder, "index.html"))) {
  console.error(`usage: node serve.mjs FOLDER [PORT]  (FOLDER must hold index.html)`);
  process.exit(2);
}
try {
  const site = await serveFolder(folder, { port: Number(port) });
  console.log(`wuge web edition: ${site.url}  (Ctrl+C stops)`);
} catch (error) {
  console.error(`cannot serve on 127.0.0.1:${port}: ${error.message}`);
  process.exit(1);
}
