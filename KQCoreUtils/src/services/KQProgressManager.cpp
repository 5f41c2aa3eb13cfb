#include "KQProgressManager.h"

#include "KQErrSite.h"

KQProgressOutputIFace_c::~KQProgressOutputIFace_c()
{
    // The scopes are left without an output, rather than with one that has gone.
    KQProgressManager_c::WithdrawOutput(*this);
}

KQ_DEFINE_CLASS_IDENTITY(KQProgressManager_c)

KQProgressManager_c::KQProgressManager_c()
{
    ++GetPrivateManager().m_numManagers;
}

KQProgressManager_c::~KQProgressManager_c()
{
    WithoutThrowing([this] { CloseLevel(); });
}

KQProgressManagerPrivate_c& KQProgressManager_c::GetPrivateManager()
{
    static KQProgressManagerPrivate_c shared;
    return shared;
}

void KQProgressManager_c::CloseLevel()
{
    KQProgressManagerPrivate_c& shared = GetPrivateManager();
    if (shared.m_numManagers == 0)
        return;
    shared.m_mapMessages.erase(shared.m_numManagers--);

    const auto enclosing = shared.m_mapMessages.find(shared.m_numManagers);
    if (enclosing != shared.m_mapMessages.end())
        ShowMessage(enclosing->second);
    if (shared.m_numManagers == 0)
        ShowMessage({});
}

void KQProgressManager_c::ShowMessage(const KQstr& message) const
{
    if (KQProgressOutputIFace_c* output = GetOutputIFace())
        output->SetMessage(message);
}

void KQProgressManager_c::SetOutputIFace(KQProgressOutputIFace_c* output)
{
    GetPrivateManager().m_pOutput = output;
}

void KQProgressManager_c::WithdrawOutput(const KQProgressOutputIFace_c& output)
{
    KQProgressManagerPrivate_c& shared = GetPrivateManager();
    if (shared.m_pOutput == &output)
        shared.m_pOutput = nullptr;
}

void KQProgressManager_c::SetMessage(const KQstr& message)
{
    if (!GetOutputIFace())
        return;
    ShowMessage(message);
    GetPrivateManager().m_mapMessages.try_emplace(GetManagerCount(), message);
}

void KQProgressManager_c::SetTotalSteps(unsigned int steps)
{
    if (KQProgressOutputIFace_c* output = GetOutputIFace())
        output->SetTotalSteps(steps);
}

unsigned int KQProgressManager_c::GetTotalSteps() const
{
    return GetOutputIFace() ? GetOutputIFace()->GetTotalSteps() : 0;
}

void KQProgressManager_c::SetStepSize(unsigned int size)
{
    if (KQProgressOutputIFace_c* output = GetOutputIFace())
        output->SetStepSize(size);
}

unsigned int KQProgressManager_c::GetStepSize() const
{
    return GetOutputIFace() ? GetOutputIFace()->GetStepSize() : 0;
}

void KQProgressManager_c::SetCurrentStep(unsigned int step)
{
    if (KQProgressOutputIFace_c* output = GetOutputIFace())
        output->SetCurrentStep(step);
}

unsigned int KQProgressManager_c::GetCurrentStep() const
{
    return GetOutputIFace() ? GetOutputIFace()->GetCurrentStep() : 0;
}
