/*
 * Describes one page of the carpool list as the reply envelope plus a payload, which JSONModel
 * fills by property name. Only retData is REQUIRED, so a reply without it is rejected, while an
 * absent paging field stays a null QString and a numeric one becomes its decimal text.
 */
#pragma once

#include "core/wire/CarpoolModel.h"
#include "core/wire/ResponseModel.h"
#include <QList>
#include <QMetaType>
#include <QString>

// The payload of the reply below.
struct CarpoolListRetDataModel
{
    Q_GADGET
    Q_PROPERTY(QList<CarpoolModel> carpoolList MEMBER carpoolList)
    Q_PROPERTY(QString timeline MEMBER timeline)
    Q_PROPERTY(QString offset MEMBER offset)
    Q_PROPERTY(QString max MEMBER max)
    Q_PROPERTY(QString lastPage MEMBER lastPage)
public:
    // One element that does not fit CarpoolModel rejects the whole reply, not just that carpool.
    QList<CarpoolModel> carpoolList;
    QString timeline;
    QString offset;
    QString max;
    QString lastPage;
    bool operator==(const CarpoolListRetDataModel &) const = default;
};
Q_DECLARE_METATYPE(CarpoolListRetDataModel)

// One page of carpools.
struct CarpoolListResponseModel : public ResponseModel
{
    Q_GADGET
    Q_PROPERTY(CarpoolListRetDataModel retData MEMBER retData REQUIRED)
public:
    CarpoolListRetDataModel retData;
    bool operator==(const CarpoolListResponseModel &) const = default;
};
Q_DECLARE_METATYPE(CarpoolListResponseModel)
