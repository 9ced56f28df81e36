-- One estimate over sections of the shipped catalogue (collection 1), for printing the shipped
-- templates after velta2-cli calculate. UTF-8 here; loaded through isql in Windows-1251.
INSERT INTO "Cost" ("ID_Cost","Cost_Number","Cost_Date","Cust_Name","Address","Agreement","Area","fPDV","fExpert","fEDP","fIndex","Cust_FIO","Cust_Post","Termin","Sum_AdvPay") VALUES (1,'15/24','2024-05-14','ТОВ "Агрофірма Колос"','Київська обл., Броварський р-н, с. Требухів','Договір № 15 від 14.05.2024',25000,'T','F','F','T','Петренко Іван Миколайович','директор','30 робочих днів',1000);
INSERT INTO "CostSrv" ("ID_CostSrv","ID_Cost","ID_Service","Number","Name","fActive") VALUES (1,1,1,1,'Землевпорядні та кадастрові роботи','T');
INSERT INTO "CostLnk" ("ID_CostLnk","ID_Cost","Number","ID_Service","ID_ServiceList","ID_ServiceType","Name","fActive") VALUES (1,1,1,1,112,0,'Складання плану земельної ділянки','T');
INSERT INTO "CostLnk" ("ID_CostLnk","ID_Cost","Number","ID_Service","ID_ServiceList","ID_ServiceType","Name","fActive") VALUES (2,1,2,1,124,0,'Підготовка документації для державної реєстрації','T');
INSERT INTO "CostLnk" ("ID_CostLnk","ID_Cost","Number","ID_Service","ID_ServiceList","ID_ServiceType","Name","fActive") VALUES (3,1,3,1,154,0,'Винесення меж земельної ділянки в натуру','T');
INSERT INTO "CostLnk" ("ID_CostLnk","ID_Cost","Number","ID_Service","ID_ServiceList","ID_ServiceType","Name","fActive") VALUES (4,1,4,1,122,0,'Топографічна зйомка','T');

SET GENERATOR "ID_GEN_COST" TO 100;
SET GENERATOR "ID_GEN_COSTSRV" TO 100;
SET GENERATOR "ID_GEN_COSTLNK" TO 100;
SET GENERATOR "ID_GEN_COSTPARAM" TO 100;
SET GENERATOR "ID_GEN_COSTVALUE" TO 100;
COMMIT;
