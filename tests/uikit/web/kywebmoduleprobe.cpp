// A stand-in for the client's browser module in tst_kywebmodule: the module's entry, which counts its calls, and one
// symbol the test looks up in it.
namespace {
int g_entries = 0;
} // namespace

extern "C" __attribute__((visibility("default"))) void kyWebModuleRegister()
{
    ++g_entries;
}

extern "C" __attribute__((visibility("default"))) int kyWebModuleProbeEntries()
{
    return g_entries;
}
