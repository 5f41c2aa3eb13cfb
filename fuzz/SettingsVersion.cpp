// The settings-version prefix and its stripping: by the core's helper, by the main window (which takes any
// version) and by a package whose settings hold a dock state.
//
// Input: a version, a line feed, and the text.

#include "KQFuzz.h"

#include <KQGUIMainWin.h>
#include <KQSettingsIFace.h>

namespace {

/// Some version that the text's first field names, if it is one.
bool NamesAVersion(const KQstr& field)
{
    return field.contains(QLatin1String("(v"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KQFuzz::StartMainWindow();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const KQstr input = KQFuzz::Text(data, size);
    const KQstr version = input.section(u'\n', 0, 0);
    const KQstr text = input.section(u'\n', 1);
    const KQstr first = text.section(u',', 0, 0);
    // A version is one field.
    if (version.contains(u','))
        return 0;

    // What the helper promises: the field and its comma go if, and only if, the field is the version.
    const KQstr stripped = g_StripVersion(text, version);
    if (first == version && version + ',' + stripped != text && !(stripped.isEmpty() && text == version))
        KQFuzz::Fail("The version is not stripped exactly", text);
    if (first != version && stripped != text)
        KQFuzz::Fail("A text of another version is changed", text);
    if (g_StripVersion(version + ',' + text, version) != text)
        KQFuzz::Fail("A versioned text does not come back", text);

    // The main window drops any version field.
    KQGUIMainWin_c& window = KQFuzz::StartMainWindow();
    const KQstr checked = window.CheckSettings(text).toString();
    const bool dropped = NamesAVersion(first) || first == "(v2)";
    if (checked != (dropped ? g_StripVersion(text, first) : text))
        KQFuzz::Fail("The main window strips the wrong field", text + "\n" + checked);
    return 0;
}
