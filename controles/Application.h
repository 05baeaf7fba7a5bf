// The application object and the form: the event loop, the standard error
// box for an error that escapes an event handler, and the window base class.
#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>

class QMessageBox;

// An event property: the handler receives the control that raised it.
using TNotifyEvent = std::function<void(QObject* Sender)>;

class TApplication : public QApplication {
    Q_OBJECT
public:
    // Initialises the application: floating-point mode, regional settings and
    // Qt's own texts in French.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // The title shown outside the window: the program file's name.
    QString Title() const;

    // Dispatch with the standard error report: an exception raised by an
    // event handler is shown once the event that raised it has been handled.
    bool notify(QObject* destinataire, QEvent* evenement) override;

    // Runs a handler on behalf of a control. An exception is held here instead
    // of unwinding through Qt, which does not support it, and reported by
    // notify; without a TApplication it propagates unchanged.
    static void Executer(const std::function<void()>& gestionnaire);

    // Restores the floating-point mode and shows the standard error box: stop
    // icon, one OK button, the title as caption, the message and a full stop.
    void ShowException(const std::exception& erreur);

    // How the box is run; the default runs it modally. Tests replace it to
    // read the box instead of blocking on it.
    std::function<void(QMessageBox& boite)> OuvrirBoiteErreur;

protected:
    bool event(QEvent* evenement) override;

private:
    void ChargerTraductions();
    void SignalerExceptionEnAttente();

    std::exception_ptr FExceptionEnAttente;
    int FProfondeurDistribution = 0;
};

// Raises an event property on behalf of a control, if it is assigned.
void DeclencherEvenement(const TNotifyEvent& evenement, QObject* Sender);

// Gives assistive technology the roles Qt cannot guess: a form is a frame,
// whose status bar a screen reader looks for, and the status bar's hidden
// announcement a notification. Idempotent; the controls call it themselves.
void InstallerRolesAccessibles();

// A top-level window: the designed font, centred when first shown, OnShow
// raised just before it becomes visible.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);

    TNotifyEvent OnShow;

protected:
    void showEvent(QShowEvent* evenement) override;

    // Once the controls are laid out, before the window is first shown: it
    // can then not be made smaller than its controls with their margins, a
    // status bar along the bottom below them.
    void FixerTailleMinimale();

private:
    bool FDejaMontree = false;
};
