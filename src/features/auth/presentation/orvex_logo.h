#pragma once

#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace orvex {

// The product logo, scaled to the given height and to at most the available width.
class OrvexLogo : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kAsset =
        QStringLiteral(":/assets/images/SolvaneOrvex_sem_fundo.png");

    explicit OrvexLogo(int height, const QString &asset = kAsset, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    bool hasImage() const { return !m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_image;
    int m_height;
};

// "Solvane Orvex BI": bold dark teal with "BI" in amber, centred.
class OrvexLoginTitle : public QLabel
{
    Q_OBJECT
public:
    explicit OrvexLoginTitle(QWidget *parent = nullptr);
};

} // namespace orvex
