// The page's own static server (web/serve.js, what scripts/web runs), so that the tests serve the
// site exactly as a user does and check that server too.

import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
export const { mimeTypes, resolveInside, serve } = require('../../../web/serve.js');
