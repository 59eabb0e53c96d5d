#pragma once

// The page indices of the login window's stack (loginwindow.ui), shared by the window's source files.
namespace LoginWindowPages {
enum Page {
    PageLogin = 0,
    PageJoin = 1,
    PageLogging = 2,
    PageForgetCode1 = 3,
    PageForgetCode2 = 4,
    PageRegister1 = 5,
    PageRegister2 = 6,
    PageRegister3 = 7,
    PageTwoStepPassword = 8,
    PageTwoStepCode = 9,
    PageSetupPersonalInfo = 10,
};
} // namespace LoginWindowPages
