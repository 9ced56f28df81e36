#pragma once
// An office of many estimates, written straight into the estimates database by one block of
// procedural SQL (a few seconds of row-by-row statements become a fraction of one): each estimate
// with one collection, the given sections (keys of catalogue sections), two parameter values and
// three value lines per section. Keys come from the generators, as the program takes them.

#include "data/database.h"

#include <QStringList>

#include <vector>

namespace velta::test {

inline void fillOffice(data::Database& db, int estimates, int idService, const std::vector<int>& sections) {
    QStringList pick;
    for (std::size_t i = 0; i < sections.size(); ++i)
        pick << QString::number(i) << QString::number(sections[i]);
    const QString sql = QStringLiteral(R"(EXECUTE BLOCK AS
DECLARE c INTEGER; DECLARE s INTEGER; DECLARE l INTEGER; DECLARE i INTEGER; DECLARE k INTEGER;
BEGIN
  i = 0;
  WHILE (i < %1) DO BEGIN
    c = GEN_ID("ID_GEN_COST", 1);
    INSERT INTO "Cost" ("ID_Cost", "Cost_Number", "Cust_Name", "Area", "Sum_Full", "Sum")
      VALUES (:c, :c || '/2024', 'Customer', 25000, 1200, 1200);
    INSERT INTO "CostSrv" ("ID_CostSrv", "ID_Cost", "ID_Service", "Number", "Name")
      VALUES (GEN_ID("ID_GEN_COSTSRV", 1), :c, %2, 1, 'Collection');
    s = 0;
    WHILE (s < %3) DO BEGIN
      l = GEN_ID("ID_GEN_COSTLNK", 1);
      INSERT INTO "CostLnk" ("ID_CostLnk", "ID_Cost", "Number", "ID_Service", "ID_ServiceList",
        "ID_ServiceType", "Name", "Sum") VALUES (:l, :c, :s + 1, %2, DECODE(:s, %4), 0, 'Section', 240);
      k = 0;
      WHILE (k < 2) DO BEGIN
        INSERT INTO "CostParam" ("ID_CostParam", "ID_CostLnk", "ID_TypeParameter", "Number", "PValue")
          VALUES (GEN_ID("ID_GEN_COSTPARAM", 1), :l, :k + 1, :k + 1, 12);
        k = k + 1;
      END
      k = 0;
      WHILE (k < 3) DO BEGIN
        INSERT INTO "CostValue" ("ID_CostValue", "ID_CostLnk", "ID_TypeValue", "Name", "SumValue")
          VALUES (GEN_ID("ID_GEN_COSTVALUE", 1), :l, :k, 'line', 80);
        k = k + 1;
      END
      s = s + 1;
    END
    i = i + 1;
  END
END)")
                            .arg(estimates)
                            .arg(idService)
                            .arg(sections.size())
                            .arg(pick.join(QStringLiteral(", ")));
    db.run(sql, {});
    db.commit();
}

} // namespace velta::test
