// Validates a .glb with the Khronos glTF validator: prints the report's
// summary and every message, exits 1 on any error.
'use strict';
const fs = require('fs');
const path = require('path');
const [validatorDir, file] = process.argv.slice(2);
const validator = require(path.resolve(validatorDir));
const bytes = new Uint8Array(fs.readFileSync(file));
validator.validateBytes(bytes, { uri: path.basename(file), maxIssues: 0 }).then((report) => {
  const i = report.issues;
  console.log(`${file}: validator ${report.validatorVersion}: ${i.numErrors} errors, ${i.numWarnings} warnings, ` +
              `${i.numInfos} infos, ${i.numHints} hints`);
  for (const m of i.messages)
    console.log(`  [${['error', 'warning', 'info', 'hint'][m.severity]}] ${m.code} ${m.pointer || ''}: ${m.message}`);
  if (report.info)
    console.log(`  ${report.info.totalVertexCount} vertices, ${report.info.totalTriangleCount} triangles, ` +
                `${report.info.drawCallCount} draw calls, ${report.info.materialCount} materials`);
  process.exit(i.numErrors === 0 ? 0 : 1);
}, (error) => {
  console.error(`${file}: not validated: ${error}`);
  process.exit(2);
});
