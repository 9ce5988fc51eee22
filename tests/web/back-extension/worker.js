// The browser test calls chrome.tabs.goBack from here (Playwright's evaluate on this worker): it goes
// back the way the browser's own back button does, skipping entries a page added without a user's tap.
