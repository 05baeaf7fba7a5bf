// The refill of a list box with N labels through the model's display
// operation, against the floor: a QListView over a QStringListModel with
// uniform item sizes, given the model's keys (converted in the timed part, or
// prepared in advance), and against a QListWidget given the same strings in
// one addItems call with updates held. All are timed until the widget has
// been painted once, on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QListView>
#include <QListWidget>
#include <QStringList>
#include <QStringListModel>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "Controles.h"
#include "Effectifs.h"
#include "Outils.h"
#include "ParametresRegionaux.h"
#include "Rapport.h"
#include "UClassesGestionEntreprise.h"

namespace {

const int kTailles[] = {1000, 10000, 100000};

// Counts the paint events a viewport receives.
class CompteurPeintures : public QObject {
public:
    using QObject::QObject;
    int peintures = 0;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() == QEvent::Paint) {
            ++peintures;
        }
        return QObject::eventFilter(objet, evenement);
    }
};

// Runs the event loop until the viewport has been painted once more.
void AttendrePeinture(const CompteurPeintures& compteur, int avant) {
    for (int tours = 0; compteur.peintures == avant && tours < 1000; ++tours) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// The subsidiary of n employees of the three kinds, built once for each n.
const TFiliale& FilialeDeNEmployes(int n) {
    static std::map<int, std::unique_ptr<TFiliale>> filiales;
    std::unique_ptr<TFiliale>& filiale = filiales[n];
    if (!filiale) {
        filiale = FilialeAvecEmployes(n);
    }
    return *filiale;
}

// A top-level widget shown on the offscreen screen, painted once.
template <typename Widget> struct Affiche {
    Widget widget;
    CompteurPeintures compteur;
    Affiche() {
        widget.resize(320, 480);
        widget.viewport()->installEventFilter(&compteur);
        widget.show();
        AttendrePeinture(compteur, 0);
    }
};

// The floor: the same strings, prepared beforehand, in one addItems call
// with updates held. Uniform item sizes spare the view a size per row, as
// the list box has them.
void RemplirQListWidget(benchmark::State& etat, int n, bool tailleUniforme) {
    const TFiliale& filiale = FilialeDeNEmployes(n);
    QStringList textes;
    textes.reserve(n);
    for (int i = 0; i < n; ++i) {
        textes.append(QString::fromStdString(filiale.Employes().Cle(i)));
    }
    Affiche<QListWidget> liste;
    liste.widget.setUniformItemSizes(tailleUniforme);
    for (auto _ : etat) {
        const int avant = liste.compteur.peintures;
        const auto debut = std::chrono::steady_clock::now();
        liste.widget.setUpdatesEnabled(false);
        liste.widget.clear();
        liste.widget.addItems(textes);
        liste.widget.setUpdatesEnabled(true);
        AttendrePeinture(liste.compteur, avant);
        const auto fin = std::chrono::steady_clock::now();
        etat.SetIterationTime(Secondes(debut, fin));
    }
}

// The model's keys as the strings a Qt model holds.
QStringList Textes(const TFiliale& filiale) {
    QStringList textes;
    textes.reserve(filiale.Employes().Count());
    for (const std::string_view cle : filiale.Employes().Cles()) {
        textes.append(QString::fromUtf8(cle.data(), static_cast<qsizetype>(cle.size())));
    }
    return textes;
}

// The true floor of a list of texts in Qt: a view over a string list model,
// with uniform item sizes as the list box has them. Fresh, the keys are
// converted in the timed part, as the list box must; prepared, the list is
// built beforehand and only handed over.
void RemplirQListView(benchmark::State& etat, int n, bool listePrete) {
    const TFiliale& filiale = FilialeDeNEmployes(n);
    const QStringList prete = Textes(filiale);
    QStringListModel modele;
    Affiche<QListView> liste;
    liste.widget.setUniformItemSizes(true);
    liste.widget.setModel(&modele);
    for (auto _ : etat) {
        const int avant = liste.compteur.peintures;
        const auto debut = std::chrono::steady_clock::now();
        modele.setStringList(listePrete ? prete : Textes(filiale));
        AttendrePeinture(liste.compteur, avant);
        const auto fin = std::chrono::steady_clock::now();
        etat.SetIterationTime(Secondes(debut, fin));
    }
    if (modele.rowCount() != n) {
        etat.SkipWithError("la vue n'a pas toutes ses lignes");
    }
}

void Enregistrer(std::vector<SectionMesures>& sections) {
    SectionMesures section{"Remplissage d'une liste de N libellés jusqu'à la première peinture, "
                           "contre QListView + QStringListModel (tailles uniformes) et un "
                           "QListWidget (addItems, mises à jour suspendues)",
                           {}};
    for (const int n : kTailles) {
        const std::string nom = "TListBox " + Milliers(n) + " libellés";
        const std::string reference = "QListWidget " + Milliers(n) + " libellés";
        const std::string uniforme = "QListWidget uniforme " + Milliers(n) + " libellés";
        const std::string vue = "QListView depuis les clés " + Milliers(n) + " libellés";
        const std::string vuePrete = "QListView liste prête " + Milliers(n) + " libellés";
        benchmark::RegisterBenchmark(nom.c_str(),
                                     [n](benchmark::State& etat) {
                                         const TFiliale& filiale = FilialeDeNEmployes(n);
                                         Affiche<TListBox> liste;
                                         for (auto _ : etat) {
                                             const int avant = liste.compteur.peintures;
                                             const auto debut = std::chrono::steady_clock::now();
                                             filiale.AfficherEmployes(liste.widget);
                                             AttendrePeinture(liste.compteur, avant);
                                             const auto fin = std::chrono::steady_clock::now();
                                             etat.SetIterationTime(Secondes(debut, fin));
                                         }
                                         if (liste.widget.Count() != n) {
                                             etat.SkipWithError(
                                                 "la liste n'a pas toutes ses lignes");
                                         }
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(
            reference.c_str(), [n](benchmark::State& etat) { RemplirQListWidget(etat, n, false); })
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(
            uniforme.c_str(), [n](benchmark::State& etat) { RemplirQListWidget(etat, n, true); })
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(
            vue.c_str(), [n](benchmark::State& etat) { RemplirQListView(etat, n, false); })
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(
            vuePrete.c_str(), [n](benchmark::State& etat) { RemplirQListView(etat, n, true); })
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        // The small refill at the floor; the large one kept well below it.
        section.paires.push_back({nom, vue, n == 1000 ? 1.0 : n == 100000 ? 0.6 : 0.0});
        section.paires.push_back({nom, vuePrete});
        section.paires.push_back({nom, reference});
        section.paires.push_back({nom, uniforme});
    }
    sections.push_back(section);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    DefinirSeparateurDecimal(".");
    std::vector<SectionMesures> sections;
    Enregistrer(sections);
    return ExecuterEtComparer(argc, argv, sections);
}
