// TGetRuler: the cusp question. On a day where two sun signs meet it asks
// which of them applies. It is created for one question and destroyed after
// it; the global GetRuler refers to it while it exists.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TGetRuler;
}

namespace kelvaro {

class TGetRuler : public QDialog {
    Q_OBJECT
public:
    explicit TGetRuler(QWidget* parent = nullptr);
    ~TGetRuler() override;

    // Replaces the two items of RadioGroup1 and selects the first.
    void SetSigns(const QString& first, const QString& second);
    // The selected item: 0 for the first sign, 1 for the second.
    int ItemIndex() const;
    void SetItemIndex(int index);
    QString ItemText(int index) const;

    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TGetRuler> ui_;
};

extern TGetRuler* GetRuler;

} // namespace kelvaro
