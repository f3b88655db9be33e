-- The base database Zenfa.mdb, supplied beside the program.
-- Its tables follow the store's column conventions: the declared type carries the field type
-- and size, the named CHECK constraints the rules the file enforces ("<field>:<rule>"), and a
-- primary index is the table's PRIMARY KEY constraint under its own name.
PRAGMA user_version = 1;

BEGIN;

-- Row r (in stored order, from 0) describes coefficient list r; rows 1 to 6 are shown by the
-- coefficient-lists window.
CREATE TABLE "Coefficenti" (
  "TestoCoefficiente" VARCHAR(50) COLLATE NOCASE
    CONSTRAINT "TestoCoefficiente:type" CHECK ("TestoCoefficiente" IS NULL OR typeof("TestoCoefficiente") = 'text')
    CONSTRAINT "TestoCoefficiente:size" CHECK (length("TestoCoefficiente") <= 50)
);

INSERT INTO "Coefficenti" ("TestoCoefficiente") VALUES
  ('Coefficienti di ragguaglio dei vani'),
  ('Destinazione d''uso del vano'),
  ('Orientamento delle aperture'),
  ('Prospetto e affaccio esterno'),
  ('Luminosità del vano'),
  ('Funzionalità e forma del vano'),
  ('Piano e riduzione per altezza');

-- One row per page of the preview that is open; the key numbers itself.
CREATE TABLE "Stampa" (
  "Chiave" INTEGER NOT NULL CONSTRAINT "PrimaryKey" PRIMARY KEY AUTOINCREMENT
    CONSTRAINT "Chiave:range" CHECK ("Chiave" IS NULL OR (typeof("Chiave") = 'integer' AND "Chiave" BETWEEN -2147483648 AND 2147483647)),
  "NumeroPagina" SMALLINT
    CONSTRAINT "NumeroPagina:range" CHECK ("NumeroPagina" IS NULL OR (typeof("NumeroPagina") = 'integer' AND "NumeroPagina" BETWEEN -32768 AND 32767))
);

COMMIT;
