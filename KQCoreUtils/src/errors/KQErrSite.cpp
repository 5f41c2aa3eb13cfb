/*
 * Turns a recorded place in the code into reports to the error manager. Both reporting paths pass
 * the line, the tidied function name and the bare file name to KQErrMgr_c, with the handling's
 * outcome and texts. When even reporting fails, a last resort writes to stderr and marks a running
 * application as terminating.
 */
#include "KQErrSite.h"

#include "KQAppHarness.h"

#include <QFileInfo>

#include <cstdio>

KQstr KQErrSite_c::GetFunction() const
{
    // Both spellings of the unnamed namespace go first: the bracket in the second would end the
    // scan below before the name.
    QString signature = QString::fromUtf8(m_pFunction);
    signature.remove("{anonymous}::").remove("(anonymous namespace)::");

    // The name is the last word before the parameter list. Template arguments may hold anything.
    QString name;
    // Skips nested template arguments: "std::vector<int> Foo::Get() const" gives "Foo::Get", as
    // the space clears the return type. Once the name holds "operator", "<", "*" and "&" belong to
    // it.
    int templateDepth = 0;
    for (const QChar character : std::as_const(signature)) {
        if (character == u'<' && !name.contains("operator"))
            ++templateDepth;
        else if (templateDepth > 0)
            templateDepth -= character == u'>' ? 1 : 0;
        else if (character == u'(')
            break;
        else if (QStringView(u" *&").contains(character) && !name.contains("operator"))
            name.clear();
        else
            name += character;
    }
    return name;
}

KQstr KQErrSite_c::GetFile() const
{
    return QFileInfo(QString::fromUtf8(m_pFile)).completeBaseName();
}

bool KQErrSite_c::Handle(const KQHandling_t& handling) const
{
    return KQErrMgr_c::HandleErr(m_numLine, GetFunction(), GetFile(), handling.outcome, handling.userText,
                                 handling.debugText);
}

void KQErrSite_c::CatchCurrent(const KQHandling_t& handling) const
{
    // Call this only while an exception is being handled: the bare throw raises it again to find
    // its type, and with none it ends the program.
    ReportSafely([&] {
        const auto& [outcome, userText, debugText] = handling;
        try {
            throw;
        } catch (const KQErrCmn_AbortingApp_c&) {
            throw;
        } catch (std::exception& exception) {
            KQErrMgr_c::CatchExc(exception, m_numLine, GetFunction(), GetFile(), outcome, userText,
                                 debugText);
        } catch (...) {
            KQErrMgr_c::CatchExc(m_numLine, GetFunction(), GetFile(), outcome, userText, debugText);
        }
    });
}

void KQErrSite_c::ReportingFailed() noexcept
{
    std::fputs("Fault in error handling system. An exception could not be reported.\n", stderr);
    // What an abort does to a running application, without the texts that it could not build.
    if (KQAppHarness_c::InstanceExists() && KQAppHarness_c::GetInstance()->IsAppRunning())
        KQAppHarness_c::GetInstance()->SetAppStateTerminating();
}
