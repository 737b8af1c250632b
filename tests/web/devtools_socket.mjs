// A small WebSocket client (RFC 6455) for Chromium's remote-debugging connection, on node's own http module, so
// the web smoke test runs on the node Debian ships (18, without a WebSocket of its own). Text messages only:
// frames from the client are masked, fragmented messages are joined, pings are answered, a close ends it.
//
//   const ws = await openSocket("ws://127.0.0.1:PORT/devtools/page/ID");
//   ws.onmessage = (text) => { ... };  ws.send(text);  ws.close();
import { request } from "node:http";
import { randomBytes } from "node:crypto";

export function openSocket(url) {
  const target = new URL(url);
  return new Promise((resolve, reject) => {
    const req = request({
      host: target.hostname, port: target.port, path: target.pathname + target.search,
      headers: { Connection: "Upgrade", Upgrade: "websocket", "Sec-WebSocket-Version": "13",
        "Sec-WebSocket-Key": randomBytes(16).toString("base64") },
    });
    req.on("error", reject);
    req.on("response", (res) => reject(new Error(`no WebSocket upgrade from ${url} (HTTP ${res.statusCode})`)));
    req.on("upgrade", (_res, socket, head) => {
      const ws = { onmessage: () => {}, onclose: () => {} };
      let buffer = head.length ? Buffer.from(head) : Buffer.alloc(0);
      let parts = [];
      const frame = (opcode, payload) => {
        const mask = randomBytes(4);
        const n = payload.length;
        const header = n < 126 ? Buffer.from([0x80 | opcode, 0x80 | n])
          : n < 65536 ? Buffer.from([0x80 | opcode, 0x80 | 126, n >> 8, n & 255])
          : Buffer.concat([Buffer.from([0x80 | opcode, 0x80 | 127]), bigLength(n)]);
        const body = Buffer.from(payload);
        for (let i = 0; i < body.length; i++) body[i] ^= mask[i & 3];
        socket.write(Buffer.concat([header, mask, body]));
      };
      ws.send = (text) => frame(0x1, Buffer.from(text, "utf8"));
      ws.close = () => { try { frame(0x8, Buffer.alloc(0)); } catch {} socket.end(); };
      socket.on("data", (chunk) => {
        buffer = Buffer.concat([buffer, chunk]);
        for (;;) {
          if (buffer.length < 2) return;
          const fin = (buffer[0] & 0x80) !== 0, opcode = buffer[0] & 0x0f;
          let length = buffer[1] & 0x7f, at = 2;
          if (length === 126) {
            if (buffer.length < 4) return;
            length = buffer.readUInt16BE(2);
            at = 4;
          } else if (length === 127) {
            if (buffer.length < 10) return;
            length = Number(buffer.readBigUInt64BE(2));
            at = 10;
          }
          if (buffer.length < at + length) return;  // the rest of the frame is still on its way
          const payload = buffer.subarray(at, at + length);
          buffer = buffer.subarray(at + length);
          if (opcode === 0x8) { socket.end(); return; }
          if (opcode === 0x9) { frame(0xa, payload); continue; }
          if (opcode === 0x1 || opcode === 0x0) {
            parts.push(Buffer.from(payload));
            if (fin) {
              const text = Buffer.concat(parts).toString("utf8");
              parts = [];
              ws.onmessage(text);
            }
          }
        }
      });
      socket.on("close", () => ws.onclose());
      socket.on("error", () => ws.onclose());
      resolve(ws);
    });
    req.end();
  });
}

function bigLength(n) {
  const b = Buffer.alloc(8);
  b.writeBigUInt64BE(BigInt(n));
  return b;
}
