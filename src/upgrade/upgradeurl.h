#pragma once

// Opens the download page of the cloud's "WindowsAddress" in the system browser when it is an http or https
// address; anything else is logged and nothing opens. Returns whether a page was handed to the browser.
bool openUpgradeDownloadPage();
