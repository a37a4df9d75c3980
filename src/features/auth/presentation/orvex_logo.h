#pragma once

#include "orvex/orvex_app_export.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace orvex {

// The product logo, scaled to the given height and to at most the available width.
// Where the asset comes drawn at that height for the screen's pixel ratio
// ("<name>_<pixels>.png" beside it, see scripts/make_logo_sizes.py), that copy
// is read instead: smaller to decode and drawn without scaling.
class ORVEX_APP_EXPORT OrvexLogo : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kAsset =
        QStringLiteral(":/assets/images/SolvaneOrvex_sem_fundo.png");

    explicit OrvexLogo(int height, const QString &asset = kAsset, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    bool hasImage() const { return !m_image.isNull(); }
    // The file the logo is read from when drawn `height` high on a screen of
    // the given pixel ratio: the copy made for it, or else `asset` itself.
    static QString assetFor(const QString &asset, int height, qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _load(qreal devicePixelRatio);

    QString m_asset;
    QPixmap m_image;
    qreal m_loadedRatio = 0;
    int m_height;
};

// "Solvane Orvex BI": bold dark teal with "BI" in amber, centred.
class ORVEX_APP_EXPORT OrvexLoginTitle : public QLabel
{
    Q_OBJECT
public:
    explicit OrvexLoginTitle(QWidget *parent = nullptr);
};

} // namespace orvex
