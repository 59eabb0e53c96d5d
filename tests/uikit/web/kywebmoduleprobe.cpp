// A stand-in for the client's browser module in tst_kywebmodule: one symbol the test looks up in the global scope.
extern "C" __attribute__((visibility("default"))) int kyWebModuleProbe()
{
    return 42;
}
