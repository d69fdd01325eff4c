// Validates a .glb with the Khronos glTF validator: prints the report's
// summary and every message, exits 1 on any error, 77 (skipped) when no
// validator was set up, 3 when the one set up cannot be loaded.
'use strict';
const fs = require('fs');
const path = require('path');
const [validatorDir, file] = process.argv.slice(2);
if (!validatorDir) {
  console.log('gltf-validator is not set up for this build tree (scripts/test.sh installs it and ' +
              'passes -DPLANNER_GLTF_VALIDATOR): check skipped');
  process.exit(77);
}
let validator;
try {
  validator = require(path.resolve(validatorDir));
} catch (error) {
  console.error(`gltf-validator cannot be loaded from ${validatorDir} (its installation failed?): ${error.message}`);
  process.exit(3);
}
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
