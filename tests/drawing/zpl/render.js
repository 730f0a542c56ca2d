// Renders ZPL labels to PNG with zpl-renderer-js, loading it once:
//   node render.js RENDERER_DIR JOBS.json
// where each job is {"zpl": FILE, "widthMm", "heightMm", "dotsPerMm",
// "prefix"}; every label of FILE goes to PREFIX-1.png, PREFIX-2.png, ...
// Prints each job's label count, one a line.
const fs = require('fs');
const path = require('path');
const [dir, jobsFile] = process.argv.slice(2);
(async () => {
  const { api } = await require(path.join(dir, 'node_modules', 'zpl-renderer-js')).ready;
  for (const job of JSON.parse(fs.readFileSync(jobsFile, 'utf8'))) {
    const zpl = fs.readFileSync(job.zpl, 'latin1');
    const labels = await api.zplToBase64MultipleAsync(zpl, job.widthMm, job.heightMm, job.dotsPerMm);
    labels.forEach((png, k) => fs.writeFileSync(`${job.prefix}-${k + 1}.png`, Buffer.from(png, 'base64')));
    console.log(labels.length);
  }
})().catch((e) => {
  console.error(String(e));
  process.exit(1);
});
