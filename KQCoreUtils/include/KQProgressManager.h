#pragma once

#include "KQBase.h"

#include <QObject>

#include <map>

/// Something that shows progress, such as a status bar.
class KQCORE_EXPORT KQProgressOutputIFace_c
{
public:
    KQProgressOutputIFace_c() = default;
    KQProgressOutputIFace_c(const KQProgressOutputIFace_c&) = default;
    KQProgressOutputIFace_c& operator=(const KQProgressOutputIFace_c&) = default;
    virtual ~KQProgressOutputIFace_c();

    virtual void SetMessage(const KQstr& message) = 0;
    /// An output that wants GetCurrentStep() to follow stores the step in m_nCurrentStep.
    virtual void SetCurrentStep(unsigned int step) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool GetEnabled() const = 0;
    virtual void SetBusyState(bool busy) = 0;

    void SetTotalSteps(unsigned int steps) { m_nTotalSteps = steps; }
    unsigned int GetTotalSteps() const { return m_nTotalSteps; }
    void SetStepSize(unsigned int size) { m_nStepSize = size; }
    unsigned int GetStepSize() const { return m_nStepSize; }
    unsigned int GetCurrentStep() const { return m_nCurrentStep; }

protected:
    unsigned int m_nTotalSteps = 0;
    unsigned int m_nStepSize = 0;
    unsigned int m_nCurrentStep = 0;
};

/// What all progress scopes of the process share.
struct KQProgressManagerPrivate_c
{
    /// Not owned; may be null.
    KQProgressOutputIFace_c* m_pOutput = nullptr;
    /// The number of live scopes, which is also the innermost level.
    unsigned int m_numManagers = 0;
    /// For derived scopes, to remember which of them holds a shared resource.
    int m_nFirstManagerId = 0;
    /// The first message of each level.
    std::map<unsigned int, KQstr> m_mapMessages;
};

/// A progress scope, which a long operation keeps on its stack. Scopes nest, and all report to one output.
/// While there is no output, the setters reach nothing and the getters give 0.
class KQCORE_EXPORT KQProgressManager_c : public QObject, public KQBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    KQProgressManager_c();
    /// Closes the innermost level and shows the enclosing level's message again. The last scope to end leaves
    /// an empty message.
    ~KQProgressManager_c() override;

    /// Sets the output of all scopes, also of later ones. It is not owned; one that is destroyed while it is
    /// set is withdrawn, and the scopes have no output until another is set.
    void SetOutputIFace(KQProgressOutputIFace_c* output);

    /// The first message of a level is the one that comes back after a nested scope.
    void SetMessage(const KQstr& message);

    void SetTotalSteps(unsigned int steps);
    unsigned int GetTotalSteps() const;
    void SetStepSize(unsigned int size);
    unsigned int GetStepSize() const;
    void SetCurrentStep(unsigned int step);
    unsigned int GetCurrentStep() const;

protected:
    static KQProgressManagerPrivate_c& GetPrivateManager();

    KQProgressOutputIFace_c* GetOutputIFace() const { return GetPrivateManager().m_pOutput; }
    /// A derived scope is counted already in its constructor, and still in its destructor.
    unsigned int GetManagerCount() const { return GetPrivateManager().m_numManagers; }
    void SetFirstManagerId(int id) { GetPrivateManager().m_nFirstManagerId = id; }
    int GetFirstManagerId() const { return GetPrivateManager().m_nFirstManagerId; }

private:
    friend class KQProgressOutputIFace_c;
    static void WithdrawOutput(const KQProgressOutputIFace_c& output);

    void CloseLevel();
    void ShowMessage(const KQstr& message) const;
};
