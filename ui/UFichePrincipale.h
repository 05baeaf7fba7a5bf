// The program's one window: the subsidiaries on the left, the employees of the
// selected subsidiary on the right, the last message on the status line.
#pragma once

#include <vector>

#include "Controles.h"
#include "ui_UFichePrincipale.h"

class TfrmGestionEntreprise : public TForm, protected Ui::frmGestionEntreprise {
    Q_OBJECT
public:
    explicit TfrmGestionEntreprise(QWidget* parent = nullptr);
    ~TfrmGestionEntreprise() override;

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void RgTypeEmployeClick(QObject* Sender);
    void BtnAjouterFilialeClick(QObject* Sender);
    void ListBoxFilialesClick(QObject* Sender);
    void BtnSupprimerFilialeClick(QObject* Sender);
    void BtnAjoutEmployeClick(QObject* Sender);
    void BtnSuppEmployeClick(QObject* Sender);

protected:
    bool event(QEvent* evenement) override;

private:
    // The boxes of each half whose texts a command examines, in the order of
    // the arguments Initialiser takes them in.
    std::vector<TEdit*> ChampsFiliale() const;
    std::vector<TEdit*> ChampsEmploye(int type) const;
    // Marks the box of the argument a command refused; the others keep theirs.
    static void MarquerArgumentRefuse(const std::vector<TEdit*>& champs, int argument);
    // A command of that half succeeded: none of its boxes is at fault.
    void EffacerRefusFiliales();
    void EffacerRefusEmployes();

    // Replaces the built-in icon with the desktop theme's, where it has one.
    void AdopterIconeDuTheme();

    bool FIconeDuThemeCherchee = false;
};
