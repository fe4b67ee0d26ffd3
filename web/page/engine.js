// The page's side of the worker: each call a promise. A newer call of a kind marked `latest`
// makes an older one's answer moot, so a list typed over quickly is ranked once.
export class Engine {
  // `dataUrl` and `coreUrl`: the reading's data file and the compiled core, downloaded (and the
  // core compiled) here from the start, while the worker starts, and handed over to it. A core
  // that does not compile here goes over as null, and the worker loads it itself. `namingUrl`:
  // 起名's data file, downloaded once a reading can be made, so that it never slows the first.
  // `whole`: `coreUrl` is the whole core, for a page opened on 起名; 起名's data then downloads
  // from the start too, and the reading's core is never fetched.
  constructor(url, dataUrl, coreUrl, namingUrl, { whole = false } = {}) {
    const compiled = WebAssembly.compileStreaming(fetch(coreUrl)).catch(() => null);
    const download = Engine.download(dataUrl, "data");
    this.pending = new Map();
    this.nextId = 1;
    this.latest = new Map();
    this.ready = new Promise((resolve, reject) => {
      this.worker = new Worker(url, { type: "module" });
      this.worker.onmessage = ({ data }) => {
        if (data.ready) resolve();
        else if (data.failed) reject(new Error(data.failed));
        else this.settle(data);
      };
      this.worker.onerror = (event) => {
        event.preventDefault();
        reject(new Error(`页面的计算部分没能启动（${event.message || "未知原因"}）。请刷新页面再试。`));
      };
    });
    // What has arrived, for the page to say what it still waits for.
    this.arrived = { core: compiled.then(() => true), data: download.then(() => true) };
    compiled.then((core) => this.worker.postMessage({ core, whole }));
    download.then((message) => this.worker.postMessage(message, message.data ? [message.data] : []));
    const namingDownload = (whole ? Promise.resolve() : this.ready.catch(() => {}))
      .then(() => Engine.download(namingUrl, "naming"));
    this.arrived.naming = namingDownload.then(() => true);
    namingDownload.then((message) => this.worker.postMessage(message, message.naming ? [message.naming] : []));
  }

  // {[kind]: the bytes}, or {[kind]: null} with the {status} or the {error} of a failed download.
  static download(url, kind) {
    return fetch(url)
      .then(async (response) =>
        response.ok ? { [kind]: await response.arrayBuffer() } : { [kind]: null, status: response.status })
      .catch((error) => ({ [kind]: null, error: error instanceof Error ? error.message : String(error) }));
  }

  settle({ id, ok, value, message }) {
    const call = this.pending.get(id);
    this.pending.delete(id);
    if (!call) return;
    if (ok) call.resolve(value);
    else call.reject(new Error(message));
  }

  // Resolves to the value, or to `Engine.superseded` when a newer call of the same kind came.
  call(op, args, { latest = false } = {}) {
    const id = this.nextId++;
    if (latest) this.latest.set(op, id);
    const answer = new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject });
      this.worker.postMessage({ id, op, args });
    });
    if (!latest) return answer;
    const moot = () => this.latest.get(op) !== id;
    return answer.then(
      (value) => (moot() ? Engine.superseded : value),
      (error) => (moot() ? Engine.superseded : Promise.reject(error)),
    );
  }
}

Engine.superseded = Symbol("superseded");
